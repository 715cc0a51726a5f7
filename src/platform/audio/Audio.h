#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Kit.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class World;
}

namespace audio {

class AudioSource;

// The sound of one world: the global pause, the lengths of the clips and the sources playing now.
// Sources advance on real time, as sound does, each frame after the per-frame hooks; while the
// global pause is set only those that ignore it advance. A source that does not loop stops when its
// clip ends. The front end reads the playing sources to sound them. Each start is a transcript
// line of kind "sound": the clip and the object it came from.
class Audio : public engine::Kit {
 public:
  // Used for a clip whose length no front end has told (headless runs load no sound files).
  static constexpr float kDefaultClipSeconds = 1.0f;

  // Makes the world's audio, which the world owns from then on: kits::AddKits makes every kit.
  static Audio& Add(engine::World& world);
  // The world's audio, made with the other kits.
  static Audio& Of(engine::World& world);
  // For World::AddKit only: Add is the way to make one.
  explicit Audio(engine::World& world) : world_(world) {}

  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  // The front end tells the length of each clip it loads. A length that is not positive is
  // ignored.
  void SetClipLength(const std::string& clip, float seconds);
  float ClipLength(const std::string& clip) const;

  // The sources playing now, in the order they started.
  std::vector<AudioSource*> Playing() const;
  // How many times each clip has started in this world, by the name its source gave it.
  const std::map<std::string, long, std::less<>>& StartsByClip() const { return starts_; }

 private:
  friend class AudioSource;

  void Started(AudioSource& source);
  void RunPhase(engine::Phase phase) override;
  void Step(float realDelta);

  engine::World& world_;
  bool paused_ = false;
  std::map<std::string, float, std::less<>> clipLengths_;
  std::vector<engine::Ref<AudioSource>> playing_;
  std::map<std::string, long, std::less<>> starts_;
};

}  // namespace audio
