#include "app/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace app {

namespace {

constexpr float kRoot = 220.0f;             // Hz
constexpr int kScale[] = {0, 2, 4, 7, 9};   // semitones of the pentatonic scale
constexpr int kArpeggio[] = {0, 4, 7, 12};  // semitones over the base, one note each step
constexpr float kArpeggioStep = 0.25f;      // s a note
constexpr float kPluckDecay = 0.12f;        // s for a one-shot to fall to a third
constexpr float kAttack = 0.004f;           // s, so no voice starts with a click

float Semitones(float hz, int semitones) {
  return hz * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

uint32_t NameHash(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// The voice's sample at `t` seconds into its clip.
float Sample(const Voice& voice, float base, float t) {
  if (voice.loop) t = std::fmod(t, voice.length);
  if (t < 0.0f || t >= voice.length) return 0.0f;
  const float attack = std::min(1.0f, t / kAttack);
  if (!voice.loop) {
    return std::sin(glm::two_pi<float>() * base * t) * attack * std::exp(-t / kPluckDecay);
  }
  const int step = static_cast<int>(t / kArpeggioStep);
  const float inStep = t - static_cast<float>(step) * kArpeggioStep;
  const float pitch = Semitones(base, kArpeggio[step % 4]);
  const float fade = std::exp(-inStep / kArpeggioStep);
  return 0.5f * std::sin(glm::two_pi<float>() * pitch * inStep) * std::min(1.0f, inStep / kAttack) *
         fade;
}

}  // namespace

float ToneSynth::Pitch(const std::string& clip) {
  const uint32_t hash = NameHash(clip);
  const int note = kScale[hash % 5] + 12 * static_cast<int>((hash / 5) % 2);
  return Semitones(kRoot, note);
}

void ToneSynth::Mix(std::span<const Voice> voices, int rate, std::span<float> out) {
  const float step = 1.0f / static_cast<float>(rate);
  for (const Voice& voice : voices) {
    const float base = Pitch(voice.clip);
    const float gain = kGain * std::clamp(voice.volume, 0.0f, 1.0f);
    if (gain <= 0.0f) continue;
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] += gain * Sample(voice, base, voice.playTime + static_cast<float>(i) * step);
    }
  }
}

}  // namespace app
