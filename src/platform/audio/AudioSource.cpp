#include "platform/audio/AudioSource.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace audio {

void AudioSource::Play() {
  playing_ = !clip.empty() && ActiveAndEnabled();
}

void AudioSource::Stop() {
  playing_ = false;
}

void AudioSource::PlayOneShot(const std::string& oneShot) {
  if (ActiveAndEnabled()) PlayClipAtPoint(GetWorld(), oneShot, GetTransform().Position());
}

void PlayClipAtPoint(engine::World& world, const std::string& clip, glm::vec3 position) {
  if (clip.empty()) return;
  engine::SceneObject& holder = world.CreateObject("One shot audio");
  holder.GetTransform().SetPosition(position);
  auto& source = holder.Add<AudioSource>();
  source.clip = clip;
  source.Play();
  world.Destroy(holder);
}

}  // namespace audio
