// The synthesised tones that stand in for sound clips, and the sound output without a device.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

#include "app/SoundOutput.h"
#include "app/ToneSynth.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/WorldFixture.h"

namespace app {
namespace {

// At this rate the default 0.1 s of sound is 800 samples, enough to measure a peak and quick to
// mix.
constexpr int kRate = 8000;

float Loudest(const std::vector<float>& samples) {
  float most = 0.0f;
  for (float s : samples) most = std::max(most, std::abs(s));
  return most;
}

// The values of a Voice here are its clip, volume, position in seconds, length in seconds and
// whether it loops. The buffer starts silent, so whatever is measured came from Mix.
std::vector<float> Mixed(std::vector<Voice> voices, float seconds = 0.1f) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
  ToneSynth::Mix(voices, kRate, out);
  return out;
}

TEST(ToneSynth, EachClipHasItsPitchAndVolumeScalesIt) {
  EXPECT_EQ(ToneSynth::Pitch("click"), ToneSynth::Pitch("click"));
  EXPECT_NE(ToneSynth::Pitch("click"), ToneSynth::Pitch("music"));
  const float full = Loudest(Mixed({{"click", 1.0f, 0.0f, 1.0f, false}}));
  const float half = Loudest(Mixed({{"click", 0.5f, 0.0f, 1.0f, false}}));
  EXPECT_GT(full, 0.05f);
  // The gain is the ceiling for one voice at full volume; the line before makes sure the tone is
  // not merely silent, which would pass this check as well.
  EXPECT_LE(full, ToneSynth::kGain);
  EXPECT_NEAR(half, full * 0.5f, full * 0.02f);
  EXPECT_EQ(Loudest(Mixed({{"click", 0.0f, 0.0f, 1.0f, false}})), 0.0f);
}

TEST(ToneSynth, AOneShotEndsWithItsClipAndALoopGoesOn) {
  // At 1.2 s into a clip 1 s long, a one-shot has nothing left to play, while a loop is 0.2 s into
  // its second round.
  EXPECT_EQ(Loudest(Mixed({{"click", 1.0f, 1.2f, 1.0f, false}})), 0.0f) << "past its end";
  EXPECT_GT(Loudest(Mixed({{"music", 1.0f, 1.2f, 1.0f, true}})), 0.01f) << "round again";
  const float both =
      Loudest(Mixed({{"a", 1.0f, 0.0f, 1.0f, false}, {"b", 1.0f, 0.0f, 1.0f, false}}));
  EXPECT_GT(both, Loudest(Mixed({{"a", 1.0f, 0.0f, 1.0f, false}})) * 0.5f);
}

class SoundOutputTest : public engine::WorldTest {};

TEST_F(SoundOutputTest, NoSoundDeviceIsNoErrorTheGamePlaysSilently) {
  // A driver that cannot exist stands for a machine without sound.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  // The driver hint must be set before this line, as the device is opened on construction.
  SoundOutput sound;
  EXPECT_FALSE(sound.Audible());
  EXPECT_NE(sound.Note().find("plays silently"), std::string::npos) << sound.Note();
  auto& source = world.CreateObject("Music").Add<audio::AudioSource>();
  source.clip = "music";
  source.Play();
  Frames(2);
  sound.Play(world, 1.0 / 60.0);  // nothing to play into, nothing goes wrong
  // Whether a source is playing does not depend on there being a device, so game code that asks
  // gets the same answer on a silent machine.
  EXPECT_TRUE(source.IsPlaying());
  SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

}  // namespace
}  // namespace app
