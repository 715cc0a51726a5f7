/*
 * Keeps the list of a world's playing sources and moves them on by real time in the Frame phase. A
 * source enters the list through Started when it plays, and leaves it in the first Step after it
 * has stopped or gone.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Check.h"
#include "platform/engine/World.h"

namespace audio {

Audio& Audio::Add(engine::World& world) {
  return world.AddKit<Audio>({engine::Phase::Frame});
}

Audio& Audio::Of(engine::World& world) {
  Audio* kit = world.Service<Audio>();
  // Reported, then made: the caller carries on.
  return ENGINE_CHECK(kit, "a world without its audio: kits::AddKits makes every kit") ? *kit
                                                                                       : Add(world);
}

void Audio::RunPhase(engine::Phase /*phase*/) {
  Step(world_.Time().realDelta);
}

void Audio::SetClipLength(const std::string& clip, float seconds) {
  // A zero length would reach std::fmod in AudioSource::Advance and turn a looping source's time
  // into NaN.
  if (seconds > 0.0f) clipLengths_[clip] = seconds;
}

float Audio::ClipLength(const std::string& clip) const {
  auto it = clipLengths_.find(clip);
  return it == clipLengths_.end() ? kDefaultClipSeconds : it->second;
}

std::vector<AudioSource*> Audio::Playing() const {
  std::vector<AudioSource*> out;
  for (const auto& source : playing_) {
    // Filtered again here, since a source may have stopped since the last Step cleared the list.
    if (AudioSource* live = source.Get(); live && live->IsPlaying()) out.push_back(live);
  }
  return out;
}

void Audio::Started(AudioSource& source) {
  ++starts_[source.clip];
  world_.GetTranscript().Write("sound", source.clip + " from " + source.Origin());
  const engine::Ref<AudioSource> ref(&source);
  // A restarted source may still be listed; a second entry would advance it twice a frame.
  if (std::find(playing_.begin(), playing_.end(), ref) == playing_.end()) playing_.push_back(ref);
}

void Audio::Step(float realDelta) {
  // Cleared first, so that the loop below can follow each reference without a test.
  std::erase_if(playing_, [](const engine::Ref<AudioSource>& s) {
    AudioSource* live = s.Get();
    return !live || !live->IsPlaying();
  });
  for (const auto& source : playing_) {
    if (!paused_ || source->ignorePause) source->Advance(realDelta, ClipLength(source->clip));
  }
}

}  // namespace audio
