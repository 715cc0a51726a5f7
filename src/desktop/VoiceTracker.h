#pragma once

#include <string>
#include <vector>

#include "desktop/ClipSynth.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class World;
}
namespace game {
struct PlayerOptions;
}
namespace audio {
class AudioSource;
}

namespace app {

// What the sound output plays in each stretch of time, from the world's playing sources. Looping
// sources (music) play where their source is; a one-shot rings to the end of its clip once it was
// heard to start, even when its source stops or goes (a one-shot at a point lasts one frame); a
// spatial one is fainter the farther it starts from the main camera. The audio kit learns each
// clip's length from the synth. The global pause holds all but the sources that ignore it.
class VoiceTracker {
 public:
  explicit VoiceTracker(ClipSynth& synth) : synth_(synth) {}

  // The voices of the next `seconds` of sound, each at its source's volume times the player's
  // level for its kind; the one-shots then move on by `seconds`.
  std::vector<Voice> Next(engine::World& world, float seconds, const game::PlayerOptions& levels);

 private:
  struct Shot {
    engine::Ref<audio::AudioSource> source;
    std::string clip;
    float volume = 1.0f;
    float at = 0.0f;  // s into the clip
    bool ignorePause = false;
  };

  // A one-shot source not yet heard, or played again from its start.
  bool Started(audio::AudioSource& source) const;

  ClipSynth& synth_;
  std::vector<Shot> shots_;
};

}  // namespace app
