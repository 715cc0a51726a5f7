#pragma once

#include <string>
#include <vector>

#include <SDL2/SDL_audio.h>

#include "desktop/ClipSynth.h"
#include "desktop/VoiceTracker.h"

namespace engine {
class World;
}
namespace game {
struct PlayerOptions;
}

namespace app {

// The world's audio sources made audible through SDL: once a frame it queues that frame's worth
// of the synthesised clips of the playing sources (see VoiceTracker), and silence while the
// global pause holds. No sound device is no error: the game
// plays on silently and Note() says why.
class SoundOutput {
 public:
  static constexpr int kRate = 44100;          // samples per second
  static constexpr double kMostQueued = 0.25;  // s of sound queued at most; beyond, frames skip

  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool Audible() const { return device_ != 0; }
  const std::string& Note() const { return note_; }

  void Play(engine::World& world, double seconds, const game::PlayerOptions& levels);

 private:
  SDL_AudioDeviceID device_ = 0;
  std::string note_;
  std::vector<float> samples_;
  ClipSynth synth_{kRate};
  VoiceTracker voices_{synth_};
};

}  // namespace app
