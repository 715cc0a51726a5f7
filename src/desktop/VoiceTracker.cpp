#include "desktop/VoiceTracker.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/PlayerOptions.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"

namespace app {

namespace {

// Less than a frame: a source whose play time fell behind its shot's by more started again.
constexpr float kRestart = 0.001f;
// A spatial sound is heard at full within this distance of the camera, fainter as 1 / distance
// beyond it: a shot 30 m off is 6 dB down, one 150 m off 20 dB.
constexpr float kHeardInFull = 15.0f;  // m

float Nearness(const engine::World& world, const audio::AudioSource& source) {
  const graphics::Camera* camera = graphics::Camera::Main(world);
  if (!source.spatial || !camera) return 1.0f;
  const float distance =
      glm::distance(camera->GetTransform().Position(), source.GetTransform().Position());
  return kHeardInFull / std::max(distance, kHeardInFull);
}

}  // namespace

bool VoiceTracker::Started(audio::AudioSource& source) const {
  const engine::Ref<audio::AudioSource> ref(&source);
  return std::none_of(shots_.begin(), shots_.end(), [&](const Shot& shot) {
    return shot.source == ref && source.PlayTime() + kRestart >= shot.at;
  });
}

std::vector<Voice> VoiceTracker::Next(engine::World& world, float seconds,
                                      const game::PlayerOptions& levels) {
  audio::Audio* sound = world.Service<audio::Audio>();
  if (!sound) return {};
  const bool paused = sound->Paused();
  std::vector<Voice> voices;
  for (audio::AudioSource* source : sound->Playing()) {
    if (paused && !source->ignorePause) continue;
    const std::string clip = ClipSynth::ClipFor(source->clip, world.ActiveScene().name);
    sound->SetClipLength(source->clip, synth_.Seconds(clip));
    if (source->loop) {
      const float level = ClipSynth::IsMusic(clip) ? levels.MusicGain() : levels.SoundGain();
      voices.push_back({clip, source->volume * level, source->PlayTime(), true});
    } else if (Started(*source)) {
      shots_.push_back({engine::Ref<audio::AudioSource>(source), clip,
                        source->volume * Nearness(world, *source), source->PlayTime(),
                        source->ignorePause});
    }
  }
  for (Shot& shot : shots_) {
    if (paused && !shot.ignorePause) continue;
    voices.push_back({shot.clip, shot.volume * levels.SoundGain(), shot.at, false});
    shot.at += seconds;
  }
  std::erase_if(shots_, [this](const Shot& shot) { return shot.at >= synth_.Seconds(shot.clip); });
  return voices;
}

}  // namespace app
