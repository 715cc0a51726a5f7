/*
 * Turns requests to play into a flag and a time that the world's Audio moves on. Play reports the
 * source to Audio, whose steps call Advance until the clip ends or the source is stopped.
 * One-shots play from a temporary object with a source of its own, so they neither restart nor cut
 * short the source that asked for them.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace audio {

ENGINE_REGISTER(AudioSource);

void AudioSource::OnCreate() {
  if (playOnCreate) Play();
}

void AudioSource::Play() {
  // A call that cannot play also ends whatever was playing, and rewinds it.
  playing_ = !clip.empty() && ActiveAndEnabled();
  playTime_ = 0.0f;
  if (playing_) Audio::Of(GetWorld()).Started(*this);
}

void AudioSource::Advance(float seconds, float clipLength) {
  playTime_ += seconds;
  if (playTime_ < clipLength) return;
  if (loop) {
    // The overshoot is kept, so the loop does not drift: 2.5 seconds into a clip of 1 second goes
    // on at 0.5.
    playTime_ = std::fmod(playTime_, clipLength);
  } else {
    playing_ = false;
    playTime_ = clipLength;
  }
}

void AudioSource::Stop() {
  playing_ = false;
}

void AudioSource::PlayOneShot(const std::string& oneShot) {
  if (ActiveAndEnabled()) PlayClipFrom(Object(), oneShot);
}

namespace {

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.Name();
  for (const engine::SceneObject* o = object.Parent(); o; o = o->Parent()) {
    path = o->Name() + "/" + path;
  }
  return path;
}

// A source on an object of its own at `position`, to be played and then destroyed: its holder
// lasts the rest of the frame.
AudioSource& OneShotAt(engine::World& world, const std::string& clip, glm::vec3 position) {
  engine::SceneObject& holder = world.CreateObject("One shot audio");
  holder.GetTransform().SetPosition(position);
  auto& source = holder.Add<AudioSource>();
  source.clip = clip;
  return source;
}

}  // namespace

std::string AudioSource::Origin() const {
  return origin_.empty() ? PathOf(Object()) : origin_;
}

void PlayClipAtPoint(engine::World& world, const std::string& clip, glm::vec3 position,
                     bool ignorePause) {
  if (clip.empty()) return;
  AudioSource& source = OneShotAt(world, clip, position);
  source.ignorePause = ignorePause;
  source.Play();
  world.Destroy(source.Object());
}

void PlayClipFrom(const engine::SceneObject& from, const std::string& clip) {
  if (clip.empty()) return;
  engine::World& world = from.GetWorld();
  AudioSource& source = OneShotAt(world, clip, from.GetTransform().Position());
  source.spatial = true;
  // Set before Play, which has Audio write Origin() to the transcript; otherwise the line would
  // name the temporary holder.
  source.origin_ = PathOf(from);
  source.Play();
  world.Destroy(source.Object());
}

}  // namespace audio
