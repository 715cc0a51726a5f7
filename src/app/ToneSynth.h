#pragma once

#include <span>
#include <string>

namespace app {

// One sound playing now, as the audio kit holds it.
struct Voice {
  std::string clip;
  float volume = 1.0f;    // 0..1
  float playTime = 0.0f;  // s into the clip
  float length = 1.0f;    // s, the clip's length
  bool loop = false;
};

// Short synthesised tones stand in for the clips (no sound files ship with the game). Each clip
// name has its own pitch; a one-shot is a plucked tone that dies away within its clip, a looping
// clip (music) a soft four-note arpeggio that repeats with the clip.
struct ToneSynth {
  static constexpr float kGain = 0.25f;  // headroom for several voices at once

  // The base pitch of a clip, Hz: one note of a pentatonic scale picked from its name.
  static float Pitch(const std::string& clip);
  // Adds the voices, from their play times on, to `out`: mono samples at `rate` per second.
  static void Mix(std::span<const Voice> voices, int rate, std::span<float> out);
};

}  // namespace app
