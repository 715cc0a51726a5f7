#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One sound playing now, as the audio kit holds it.
struct Voice {
  std::string clip;       // one of ClipSynth::Names()
  float volume = 1.0f;    // 0..1, the source's volume times the player's for its kind
  float playTime = 0.0f;  // s into the clip
  bool loop = false;
};

// The game's music and sounds, made in code (no sound files ship with the game) and made once,
// on first use, at the output's sample rate. A music track loops without a seam: what rings past
// its end is laid over its beginning. Every clip stays within -1..1, starts and ends quietly.
//   "music.menus", "music.land", "music.air", "music.water"  a few bars each, kMusicSeconds long
//   "click", "shot", "explosion", "pickup", "boost", "win", "fail", "reloaded"  one-shots
//   "shot.hero", "shot.bike", "shot.flight", "missile"  the hero's launchers
//   "shot.rifle", "shot.turret", "shot.flak", "shot.boat", "shot.cannon", "shot.jet"  the enemies'
//   "hit.hero", "hit.enemy", "death.enemy", "death.hero"  hits and deaths
class ClipSynth {
 public:
  static constexpr float kMusicSeconds = 16.0f;
  static constexpr float kGain = 0.35f;  // headroom for several voices at once

  explicit ClipSynth(int rate) : rate_(rate) {}

  static std::span<const char* const> Names();
  // The clip that plays for a scene's clip name: the scene's own music track for "music", the
  // sound of that name or of its kind ("fire" is a shot), and a click for any other name.
  static std::string ClipFor(std::string_view sceneClip, std::string_view scene);
  static bool IsMusic(std::string_view clip) { return clip.starts_with("music."); }
  // The clip's place in the mix, a factor on its voice's volume. The level tracks are lifted 12 dB:
  // a level plays its music at 0.15 of full, under the guns; a voice never goes past full.
  static float Level(std::string_view clip);

  int Rate() const { return rate_; }
  // The samples of one of Names(); empty for any other name.
  const std::vector<float>& Samples(const std::string& clip);
  float Seconds(const std::string& clip) {
    return static_cast<float>(Samples(clip).size()) / static_cast<float>(rate_);
  }

  // Adds the voices, from their play times on, to `out` (mono samples at Rate()), each at kGain
  // times its volume and Level (at most kGain); the sum is held within -1..1.
  void Mix(std::span<const Voice> voices, std::span<float> out);

 private:
  int rate_;
  std::map<std::string, std::vector<float>, std::less<>> made_;
};

}  // namespace app
