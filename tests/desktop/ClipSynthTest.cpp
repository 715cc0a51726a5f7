// The music and sounds made in code, and the sound output without a device.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "core/PlayerOptions.h"
#include "desktop/ClipSynth.h"
#include "desktop/SoundOutput.h"
#include "desktop/VoiceTracker.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"

namespace app {
namespace {

// Samples per second: 0.1 s is 800 samples.
constexpr int kRate = 8000;

// The peak by absolute value, so a deep trough counts as much as a crest; an empty span gives 0.
float Loudest(std::span<const float> samples) {
  float most = 0.0f;
  for (float s : samples) most = std::abs(s) > most ? std::abs(s) : most;
  return most;
}

// The biggest jump from one sample to the next.
float BiggestStep(const std::vector<float>& samples) {
  float most = 0.0f;
  for (size_t i = 1; i < samples.size(); ++i) {
    most = std::max(most, std::abs(samples[i] - samples[i - 1]));
  }
  return most;
}

// How alike two clips are, -1..1, over the length of the shorter.
float Likeness(const std::vector<float>& a, const std::vector<float>& b) {
  const size_t n = std::min(a.size(), b.size());
  // A normalised correlation: the sum of products divided by the root of both energies, so the
  // volume of either clip drops out. For {1, 0} and {1, 1} it is 1 / sqrt(1 * 2), about 0.71. Both
  // clips need some sound in them, or the divisor is zero.
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (size_t i = 0; i < n; ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return static_cast<float>(ab / std::sqrt(aa * bb));
}

class ClipSynthTest : public ::testing::Test {
 protected:
  ClipSynth synth{kRate};
};

TEST_F(ClipSynthTest, EveryClipHasItsLengthStaysWithinRangeAndIsHeard) {
  for (const char* name : ClipSynth::Names()) {
    SCOPED_TRACE(name);
    const std::vector<float>& samples = synth.Samples(name);
    ASSERT_FALSE(samples.empty());
    if (ClipSynth::IsMusic(name)) {
      // Exact to the sample, because the loop point falls at the end of the buffer.
      EXPECT_EQ(samples.size(), static_cast<size_t>(ClipSynth::kMusicSeconds * kRate));
    } else {
      EXPECT_GE(synth.Seconds(name), 0.05f);
      EXPECT_LE(synth.Seconds(name), 2.0f) << "a sound, not a tune";
    }
    EXPECT_LE(Loudest(samples), 0.95f) << "no clipping, and room to spare";
    EXPECT_GT(Loudest(samples), 0.5f);
    for (float s : samples) ASSERT_TRUE(std::isfinite(s));
  }
  // An unknown name gives an empty clip, not a failure.
  EXPECT_TRUE(synth.Samples("no such clip").empty());
}

TEST_F(ClipSynthTest, MusicLoopsWithoutASeamAndSoundsStartAndEndQuietly) {
  for (const char* name : ClipSynth::Names()) {
    SCOPED_TRACE(name);
    const std::vector<float>& samples = synth.Samples(name);
    if (ClipSynth::IsMusic(name)) {
      // Across the loop point the wave moves no more than it does anywhere inside the track.
      EXPECT_LE(std::abs(samples.front() - samples.back()), BiggestStep(samples));
      // And it never goes silent: no gap at the end waiting for the start.
      const size_t tenth = samples.size() / 160;
      // The window is the last 1/160 of the track.
      EXPECT_GT(Loudest(std::span(samples).last(tenth)), 0.02f) << "the last bar still plays";
    } else {
      EXPECT_LT(std::abs(samples.front()), 0.05f) << "no click at the start";
      // The last fiftieth of the sound: for 4000 samples, the final 80.
      EXPECT_LT(Loudest(std::span(samples).last(samples.size() / 50)), 0.05f) << "rung out";
    }
  }
}

TEST_F(ClipSynthTest, EveryClipSoundsUnlikeEveryOther) {
  const auto names = ClipSynth::Names();
  for (size_t i = 0; i < names.size(); ++i) {
    // Starting after i takes each pair once and never sets a clip against itself, which would
    // score 1. All music tracks have the same length, so every pair of them gets as far as the
    // comparison.
    for (size_t j = i + 1; j < names.size(); ++j) {
      const auto& a = synth.Samples(names[i]);
      const auto& b = synth.Samples(names[j]);
      if (a.size() != b.size()) continue;  // told apart by their lengths already
      EXPECT_LT(Likeness(a, b), 0.5f) << names[i] << " and " << names[j];
    }
  }
}

TEST_F(ClipSynthTest, SceneClipsMapToTheirScreensMusicAndTheirKindOfSound) {
  const struct {
    const char* clip;
    const char* scene;
    const char* plays;
  } cases[] = {
      {"music", "0_MainMenu", "music.menus"},
      {"music", "2_LevelSelection", "music.menus"},
      {"music", "Land", "music.land"},
      {"music", "Air", "music.air"},
      {"music", "Water", "music.water"},
      {"music", "4_GamePlay", "music.land"},
      {"click", "Land", "click"},
      {"pickup", "Water", "pickup"},
      {"missile", "Air", "missile"},
      {"fire", "Air", "shot"},
      {"shot.rifle", "Land", "shot.rifle"},
      {"death.hero", "Water", "death.hero"},
      {"reloaded", "Land", "reloaded"},
      {"explosion", "Land", "explosion"},
      {"something new", "Land", "click"},
  };
  // Only "music" depends on the scene here. "fire" is played as "shot", and a name the synth does
  // not know falls back to "click".
  for (const auto& c : cases) {
    EXPECT_EQ(ClipSynth::ClipFor(c.clip, c.scene), c.plays) << c.clip << " in " << c.scene;
  }
}

// Mixes into a silent buffer, so what comes back is the voices alone. The default length is 800
// samples.
std::vector<float> Mixed(ClipSynth& synth, std::vector<Voice> voices, float seconds = 0.1f) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
  synth.Mix(voices, out);
  return out;
}

TEST_F(ClipSynthTest, MixingFollowsVolumePlayTimeAndLoopingAndNeverClips) {
  // A voice is written as clip, volume, play time in seconds and whether it loops.
  const float full = Loudest(Mixed(synth, {{"shot", 1.0f, 0.0f, false}}));
  const float half = Loudest(Mixed(synth, {{"shot", 0.5f, 0.0f, false}}));
  EXPECT_GT(full, 0.1f);
  EXPECT_NEAR(half, full * 0.5f, full * 0.02f);
  EXPECT_EQ(Loudest(Mixed(synth, {{"shot", 0.0f, 0.0f, false}})), 0.0f);
  EXPECT_EQ(Loudest(Mixed(synth, {{"shot", 1.0f, 5.0f, false}})), 0.0f) << "past its end";

  const float end = ClipSynth::kMusicSeconds;
  // The voice starts 0.05 s before the end, so the first 400 samples play out the track and sample
  // 400 is the track's first again. The 0.1 s buffer is long enough to reach past that point.
  const auto wrapped = Mixed(synth, {{"music.land", 1.0f, end - 0.05f, true}});
  const auto& track = synth.Samples("music.land");
  const size_t fromEnd = static_cast<size_t>(0.05f * kRate);
  EXPECT_FLOAT_EQ(wrapped[fromEnd], ClipSynth::kGain * track[0]) << "round again from the top";

  std::vector<Voice> crowd;
  for (const char* name : ClipSynth::Names()) {
    // All of them loop, so the short sounds keep adding to the sum for the whole half second.
    for (int i = 0; i < 4; ++i) crowd.push_back({name, 1.0f, 0.0f, true});
  }
  EXPECT_LE(Loudest(Mixed(synth, crowd, 0.5f)), 1.0f) << "many voices are held within range";
}

TEST_F(ClipSynthTest, LevelTracksAreLiftedOverTheLevelsLowVolumeButNeverPastFull) {
  const auto& track = synth.Samples("music.land");
  // The loudest sample of the stretch mixed, so the levels show.
  const auto first = std::span(track).first(static_cast<size_t>(0.1f * kRate));
  // The index of the sample with the greatest absolute value. Both mixes below start at play time
  // 0, so the same index points to the same sample in track and mix.
  const auto at = static_cast<size_t>(
      std::max_element(first.begin(), first.end(),
                       [](float a, float b) { return std::abs(a) < std::abs(b); }) -
      first.begin());
  const auto atLevelVolume = Mixed(synth, {{"music.land", 0.15f, 0.0f, true}});
  // 12 dB is a factor of 10^0.6, about 3.98, so 0.15 becomes about 0.6. That is still below full
  // and the whole lift shows. At volume 1.0 the same lift would pass full, so there it is cut back
  // to 1.
  EXPECT_NEAR(atLevelVolume[at], ClipSynth::kGain * 0.15f * std::pow(10.0f, 0.6f) * track[at],
              1e-6f)
      << "12 dB up";
  const auto atFull = Mixed(synth, {{"music.land", 1.0f, 0.0f, true}});
  EXPECT_FLOAT_EQ(atFull[at], ClipSynth::kGain * track[at]) << "held at full";
  EXPECT_FLOAT_EQ(ClipSynth::Level("music.menus"), 1.0f);
  EXPECT_LT(ClipSynth::Level("hit.enemy"), ClipSynth::Level("shot.hero"))
      << "the hit marker's tick sits under the gun";
}

class SoundOutputTest : public engine::WorldTest {
 protected:
  SoundOutputTest() { audio::Audio::Add(world); }
};

TEST_F(SoundOutputTest, AOneShotRingsToItsEndAfterItsSourceIsGoneAndLevelsFollowThePlayer) {
  ClipSynth synth(kRate);
  VoiceTracker tracker(synth);
  game::PlayerOptions levels;
  levels.musicVolume = 5;
  levels.soundVolume = 2;
  auto& music = world.CreateObject("AudioSource").Add<audio::AudioSource>();
  music.clip = "music";
  music.loop = true;
  music.volume = 0.5f;
  music.Play();
  audio::PlayClipAtPoint(world, "fire", glm::vec3(0.0f));
  // The source's volume is multiplied by the player's level out of 10: 0.5 * 5/10 = 0.25 for the
  // music and 1.0 * 2/10 = 0.2 for the shot.
  const auto voices = tracker.Next(world, 0.1f, levels);
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].clip, "music.menus");
  EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
  EXPECT_EQ(voices[1].clip, "shot");
  EXPECT_FLOAT_EQ(voices[1].volume, 0.2f);

  Frames(3);
  ASSERT_EQ(world.Find("One shot audio"), nullptr) << "its holder went after its frame";
  const auto later = tracker.Next(world, 0.1f, levels);
  ASSERT_EQ(later.size(), 2u) << "the shot still rings";
  // The tracker runs on the seconds passed to Next, not on the world's frames: three frames went
  // by, yet the shot is one step of 0.1 s in.
  EXPECT_NEAR(later[1].playTime, 0.1f, 1e-4f);
  // These calls are made only to move the time on. They take the shot from 0.1 s to 0.4 s, past
  // its end.
  for (int i = 0; i < 3; ++i) tracker.Next(world, 0.1f, levels);
  EXPECT_EQ(tracker.Next(world, 0.1f, levels).size(), 1u) << "rung out after its 0.3 s";

  audio::Audio::Of(world).SetPaused(true);
  EXPECT_TRUE(tracker.Next(world, 0.1f, levels).empty()) << "the global pause holds the music";
  // The last argument lets this clip play through the global pause.
  audio::PlayClipAtPoint(world, "win", glm::vec3(0.0f), true);
  const auto popup = tracker.Next(world, 0.1f, levels);
  ASSERT_EQ(popup.size(), 1u) << "a popup's sound ignores the pause";
  EXPECT_EQ(popup[0].clip, "win");
}

TEST_F(SoundOutputTest, ASpatialShotIsFainterTheFartherItStartsFromTheCamera) {
  ClipSynth synth(kRate);
  VoiceTracker tracker(synth);
  game::PlayerOptions levels;
  levels.soundVolume = game::PlayerOptions::kMaxVolume;
  world.CreateObject("Main Camera").Add<graphics::Camera>().main = true;
  const struct {
    float distance;
    // Full volume up to 15 m, then 15 / distance: 15/30 = 0.5 and 15/150 = 0.1.
    float volume;
  } cases[] = {{0.0f, 1.0f}, {15.0f, 1.0f}, {30.0f, 0.5f}, {150.0f, 0.1f}};
  for (const auto& c : cases) {
    engine::SceneObject& gun = world.CreateObject("gun");
    gun.GetTransform().SetPosition({0.0f, 0.0f, c.distance});
    audio::PlayClipFrom(gun, "shot.rifle");
    const auto voices = tracker.Next(world, 0.01f, levels);
    ASSERT_FALSE(voices.empty());
    // Shots from earlier rounds may still be ringing, as only 0.01 s passes each time. The newest
    // voice comes last, so back() is this round's shot.
    EXPECT_NEAR(voices.back().volume, c.volume, 1e-4f) << c.distance << " m off";
    world.Destroy(gun);
    Frames(1);
  }
  audio::PlayClipAtPoint(world, "win", {0.0f, 0.0f, 150.0f});
  EXPECT_FLOAT_EQ(tracker.Next(world, 0.01f, levels).back().volume, 1.0f)
      << "a popup's sound is not spatial";
}

TEST_F(SoundOutputTest, NoSoundDeviceIsNoErrorTheGamePlaysSilently) {
  // A driver that cannot exist stands for a machine without sound.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  // The hint has to be set before the output is made, or it could find a real device.
  SoundOutput sound;
  EXPECT_FALSE(sound.Audible());
  EXPECT_NE(sound.Note().find("plays silently"), std::string::npos) << sound.Note();
  auto& source = world.CreateObject("Music").Add<audio::AudioSource>();
  source.clip = "music";
  source.Play();
  Frames(2);
  sound.Play(world, 1.0 / 60.0, game::PlayerOptions{});  // nothing to play into, nothing goes wrong
  EXPECT_TRUE(source.IsPlaying());
  // Hints last for the whole process, so this one is taken back for the tests that follow.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

}  // namespace
}  // namespace app
