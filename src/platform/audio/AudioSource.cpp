/*
 * Starting a play winds the time back to 0 and hands the source to its world's Audio; Advance then
 * moves the time on until the clip ends or loops. A one-shot runs the same way on an object made
 * for it, so it leaves the caller's own play alone.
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
  // With an empty clip or an inactive source this also ends a play under way.
  playing_ = !clip.empty() && ActiveAndEnabled();
  playTime_ = 0.0f;
  if (playing_) Audio::Of(GetWorld()).Started(*this);
}

void AudioSource::Advance(float seconds, float clipLength) {
  playTime_ += seconds;
  if (playTime_ < clipLength) return;
  if (loop) {
    // Keeps the overshoot so the loop stays in time: 2.5 in a clip of 1 second becomes 0.5.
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
  if (ActiveAndEnabled()) PlayClipAtPoint(GetWorld(), oneShot, GetTransform().Position());
}

void PlayClipAtPoint(engine::World& world, const std::string& clip, glm::vec3 position,
                     bool ignorePause) {
  if (clip.empty()) return;
  engine::SceneObject& holder = world.CreateObject("One shot audio");
  holder.GetTransform().SetPosition(position);
  auto& source = holder.Add<AudioSource>();
  source.clip = clip;
  source.ignorePause = ignorePause;
  source.Play();
  world.Destroy(holder);
}

}  // namespace audio
