#include "desktop/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/gtc/constants.hpp>

namespace app {

namespace {

constexpr std::array<const char*, 27> kNames{
    "music.menus", "music.land", "music.air",   "music.water", "click",      "shot",
    "shot.hero",   "shot.bike",  "shot.flight", "missile",     "shot.rifle", "shot.turret",
    "shot.flak",   "shot.boat",  "shot.cannon", "shot.jet",    "hit.hero",   "hit.enemy",
    "death.enemy", "death.hero", "explosion",   "pickup",      "boost",      "win",
    "fail",        "reloaded",   "confirm.kill"};

constexpr float kTwoPi = glm::two_pi<float>();
constexpr float kMusicPeak = 0.8f;
constexpr float kEffectPeak = 0.9f;

float Hz(float midiNote) {
  return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// Noise that is the same on every run.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_ = 22222u;
};

// A buffer that sounds are laid into; a looping one wraps what runs past its end to the start.
class Tape {
 public:
  Tape(int rate, float seconds, bool loops)
      : rate_(static_cast<float>(rate)),
        loops_(loops),
        samples_(static_cast<size_t>(std::lround(seconds * rate_))) {}

  // Adds `sound(t)` for t in [0, length) seconds from `start` seconds on.
  void Lay(float start, float length, const std::function<float(float)>& sound) {
    const auto first = static_cast<long>(std::lround(start * rate_));
    const auto count = static_cast<long>(std::lround(length * rate_));
    const auto size = static_cast<long>(samples_.size());
    for (long i = 0; i < count; ++i) {
      long at = first + i;
      if (loops_) {
        at %= size;
      } else if (at >= size) {
        break;
      }
      samples_[static_cast<size_t>(at)] += sound(static_cast<float>(i) / rate_);
    }
  }
  // Scaled so the loudest sample reaches `peak`.
  std::vector<float> Normalised(float peak) && {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f) {
      for (float& s : samples_) s *= peak / loudest;
    }
    return std::move(samples_);
  }

 private:
  float rate_;
  bool loops_;
  std::vector<float> samples_;
};

// Rises over `attack`, holds, and falls to nothing over `release` before `length` ends.
float Envelope(float t, float length, float attack, float release) {
  if (t < 0.0f || t >= length) return 0.0f;
  const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
  const float fall = release > 0.0f ? std::min(1.0f, (length - t) / release) : 1.0f;
  return rise * fall;
}

// --- Music ---------------------------------------------------------------------------------

struct Chord {
  int root;    // semitones over the track's key
  bool minor;  // a minor third, else a major one
};

// What a track is made of. Every track is kMusicSeconds long: bars * 4 beats at its tempo.
struct Track {
  int key;  // MIDI note of the key's root, near middle C
  float bpm;
  std::vector<Chord> bars;  // one chord a bar
  int arpeggioSteps;        // notes a beat: 2 eighths, 4 sixteenths
  bool drums;
  float pluck;  // s for an arpeggio note to fall away: short is crisp, long rings
};

const std::map<std::string, Track, std::less<>>& Tracks() {
  static const std::map<std::string, Track, std::less<>> kTracks{
      // Calm, in C: I vi IV V IV V, turning back to I.
      {"music.menus",
       {60,
        90.0f,
        {{0, false}, {9, true}, {5, false}, {7, false}, {5, false}, {7, false}},
        2,
        false,
        0.35f}},
      // Driving, in D minor: i VI III VII i VI VII V.
      {"music.land",
       {62,
        120.0f,
        {{0, true},
         {-4, false},
         {3, false},
         {-2, false},
         {0, true},
         {-4, false},
         {-2, false},
         {7, false}},
        2,
        true,
        0.18f}},
      // Bright and quick, in E: I V vi IV I V IV V.
      {"music.air",
       {64,
        120.0f,
        {{0, false},
         {7, false},
         {9, true},
         {5, false},
         {0, false},
         {7, false},
         {5, false},
         {7, false}},
        4,
        true,
        0.12f}},
      // Rolling, in F: I II vi I iii V.
      {"music.water",
       {65,
        90.0f,
        {{0, false}, {2, false}, {9, true}, {0, false}, {4, true}, {7, false}},
        2,
        false,
        0.6f}},
  };
  return kTracks;
}

std::array<int, 3> ChordNotes(const Track& track, const Chord& chord) {
  const int root = track.key + chord.root;
  return {root, root + (chord.minor ? 3 : 4), root + 7};
}

void LayPad(Tape& tape, const Track& track, float barSeconds) {
  for (size_t bar = 0; bar < track.bars.size(); ++bar) {
    for (int note : ChordNotes(track, track.bars[bar])) {
      const float hz = Hz(static_cast<float>(note));
      // Two voices a hair apart in pitch: a warm, slowly beating pad.
      tape.Lay(static_cast<float>(bar) * barSeconds, barSeconds + 0.4f, [=](float t) {
        const float tone = std::sin(kTwoPi * hz * 0.997f * t) + std::sin(kTwoPi * hz * 1.003f * t) +
                           0.2f * std::sin(kTwoPi * hz * 2.0f * t);
        return 0.05f * tone * Envelope(t, barSeconds + 0.4f, 0.25f, 0.6f);
      });
    }
  }
}

void LayBass(Tape& tape, const Track& track, float beat) {
  const int perBar = track.drums ? 8 : 2;  // driving eighths, or calm half notes
  const float step = 4.0f * beat / static_cast<float>(perBar);
  for (size_t bar = 0; bar < track.bars.size(); ++bar) {
    const float hz = Hz(static_cast<float>(track.key + track.bars[bar].root - 24));
    for (int i = 0; i < perBar; ++i) {
      const float length = step * 0.95f;
      tape.Lay((static_cast<float>(bar) * 4.0f * beat) + static_cast<float>(i) * step, length,
               [=](float t) {
                 const float tone = std::sin(kTwoPi * hz * t) +
                                    0.35f * std::sin(kTwoPi * hz * 2.0f * t) +
                                    0.12f * std::sin(kTwoPi * hz * 3.0f * t);
                 return 0.22f * tone * std::exp(-t / 0.5f) * Envelope(t, length, 0.006f, 0.03f);
               });
    }
  }
}

void LayArpeggio(Tape& tape, const Track& track, float beat) {
  constexpr int kPattern[] = {0, 1, 2, 3, 2, 1};  // up the chord and an octave, and back
  const float step = beat / static_cast<float>(track.arpeggioSteps);
  const int perBar = 4 * track.arpeggioSteps;
  int index = 0;
  for (size_t bar = 0; bar < track.bars.size(); ++bar) {
    const auto notes = ChordNotes(track, track.bars[bar]);
    for (int i = 0; i < perBar; ++i, ++index) {
      const int pick = kPattern[index % 6];
      const int note = (pick == 3 ? notes[0] + 12 : notes[static_cast<size_t>(pick)]) + 12;
      const float hz = Hz(static_cast<float>(note));
      const float length = track.pluck * 4.0f;
      const float decay = track.pluck;
      tape.Lay(static_cast<float>(bar) * 4.0f * beat + static_cast<float>(i) * step, length,
               [=](float t) {
                 const float tone =
                     std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * hz * 2.0f * t);
                 return 0.09f * tone * std::exp(-t / decay) * Envelope(t, length, 0.004f, 0.05f);
               });
    }
  }
}

void LayDrums(Tape& tape, const Track& track, float beat) {
  const int beats = static_cast<int>(track.bars.size()) * 4;
  for (int b = 0; b < beats; ++b) {
    const float at = static_cast<float>(b) * beat;
    if (b % 2 == 0) {
      // A soft kick: a sine that drops in pitch.
      tape.Lay(at, 0.3f, [](float t) {
        const float phase =
            kTwoPi * (45.0f * t + (110.0f - 45.0f) * 0.04f * (1 - std::exp(-t / 0.04f)));
        return 0.35f * std::sin(phase) * std::exp(-t / 0.09f) * Envelope(t, 0.3f, 0.002f, 0.05f);
      });
    }
    // A light hat on the off-beat.
    auto noise = std::make_shared<Noise>();
    auto last = std::make_shared<float>(0.0f);
    tape.Lay(at + beat * 0.5f, 0.06f, [noise, last](float t) {
      const float n = noise->Next();
      const float bright = n - *last;  // the difference of noise keeps its highs
      *last = n;
      return 0.03f * bright * std::exp(-t / 0.015f) * Envelope(t, 0.06f, 0.001f, 0.01f);
    });
  }
}

std::vector<float> MakeMusic(int rate, const Track& track) {
  const float beat = 60.0f / track.bpm;
  Tape tape(rate, ClipSynth::kMusicSeconds, true);
  LayPad(tape, track, 4.0f * beat);
  LayBass(tape, track, beat);
  LayArpeggio(tape, track, beat);
  if (track.drums) LayDrums(tape, track, beat);
  return std::move(tape).Normalised(kMusicPeak);
}

// --- Effects -------------------------------------------------------------------------------

// A tone of falling or rising pitch: `from` to `to` Hz over `length` seconds, with its phase
// following the pitch so the sweep has no steps.
std::function<float(float)> Sweep(int rate, float from, float to, float length, float decay,
                                  float overtone) {
  auto phase = std::make_shared<float>(0.0f);
  return [=](float t) {
    const float hz = from + (to - from) * std::min(1.0f, t / length);
    *phase += kTwoPi * hz / static_cast<float>(rate);
    return (std::sin(*phase) + overtone * std::sin(2.0f * *phase)) * std::exp(-t / decay) *
           Envelope(t, length, 0.003f, length * 0.2f);
  };
}

std::vector<float> Notes(Tape tape, std::initializer_list<int> notes, float step, float ring,
                         float brightness) {
  float at = 0.0f;
  for (int note : notes) {
    const float hz = Hz(static_cast<float>(note));
    tape.Lay(at, ring, [=](float t) {
      const float tone = std::sin(kTwoPi * hz * t) + brightness * std::sin(kTwoPi * hz * 2.0f * t) +
                         brightness * 0.5f * std::sin(kTwoPi * hz * 3.0f * t);
      return tone * std::exp(-t / (ring * 0.35f)) * Envelope(t, ring, 0.004f, ring * 0.3f);
    });
    at += step;
  }
  return std::move(tape).Normalised(kEffectPeak);
}

// Noise through a one-pole low-pass: `smooth` near 1 is dark (rumble), near 0 bright (hiss).
std::function<float(float)> Rumble(float smooth, float decay, float length) {
  auto noise = std::make_shared<Noise>();
  auto held = std::make_shared<float>(0.0f);
  return [=](float t) {
    *held = *held * smooth + noise->Next() * (1.0f - smooth);
    return *held * std::exp(-t / decay) * Envelope(t, length, 0.002f, length * 0.3f);
  };
}

// A gun's report: a burst of coloured noise over a falling tone, once or in a quick burst of
// rounds. Each launcher kind has its own, so a player hears who fires.
struct Report {
  float seconds;     // the whole clip
  float smooth;      // the noise's colour: near 1 a dull boom, near 0 a crack
  float noiseDecay;  // s
  float from, to;    // Hz of the tone's fall
  float toneDecay;   // s
  float tone;        // the tone's share beside the noise
  int rounds;
  float gap;  // s between rounds
};

const std::map<std::string, Report, std::less<>>& Reports() {
  static const std::map<std::string, Report, std::less<>> kReports{
      {"shot", {0.3f, 0.55f, 0.05f, 700.0f, 120.0f, 0.07f, 0.6f, 1, 0.0f}},
      {"shot.hero", {0.28f, 0.45f, 0.045f, 950.0f, 140.0f, 0.06f, 0.55f, 1, 0.0f}},
      {"shot.bike", {0.24f, 0.62f, 0.04f, 640.0f, 105.0f, 0.05f, 0.75f, 1, 0.0f}},
      {"shot.flight", {0.2f, 0.25f, 0.02f, 1500.0f, 380.0f, 0.05f, 1.0f, 1, 0.0f}},
      {"shot.rifle", {0.34f, 0.72f, 0.05f, 520.0f, 90.0f, 0.06f, 0.45f, 1, 0.0f}},
      {"shot.turret", {0.32f, 0.6f, 0.03f, 620.0f, 170.0f, 0.035f, 0.5f, 2, 0.08f}},
      {"shot.flak", {0.6f, 0.9f, 0.12f, 190.0f, 45.0f, 0.15f, 0.6f, 1, 0.0f}},
      {"shot.boat", {0.42f, 0.8f, 0.07f, 330.0f, 70.0f, 0.08f, 0.6f, 1, 0.0f}},
      {"shot.cannon", {0.8f, 0.95f, 0.2f, 130.0f, 30.0f, 0.25f, 0.7f, 1, 0.0f}},
      {"shot.jet", {0.26f, 0.35f, 0.02f, 1900.0f, 700.0f, 0.03f, 0.8f, 3, 0.055f}},
  };
  return kReports;
}

std::vector<float> MakeReport(int rate, const Report& report) {
  Tape tape(rate, report.seconds, false);
  const float round = report.seconds - report.gap * static_cast<float>(report.rounds - 1);
  for (int i = 0; i < report.rounds; ++i) {
    const float at = report.gap * static_cast<float>(i);
    tape.Lay(at, round, Rumble(report.smooth, report.noiseDecay, round));
    tape.Lay(at, round,
             [tone = report.tone, s = Sweep(rate, report.from, report.to, round, report.toneDecay,
                                            0.5f)](float t) { return tone * s(t); });
  }
  return std::move(tape).Normalised(kEffectPeak);
}

std::vector<float> MakeEffect(int rate, std::string_view name) {
  if (const auto report = Reports().find(name); report != Reports().end()) {
    return MakeReport(rate, report->second);
  }
  if (name == "click") {
    Tape tape(rate, 0.06f, false);
    tape.Lay(0.0f, 0.06f, [](float t) {
      return std::sin(kTwoPi * 1600.0f * t) * std::exp(-t / 0.012f) *
             Envelope(t, 0.06f, 0.001f, 0.01f);
    });
    return std::move(tape).Normalised(kEffectPeak * 0.7f);
  }
  if (name == "missile") {
    // A rocket's whoosh: hiss that swells and fades over a low roar.
    Tape tape(rate, 0.9f, false);
    tape.Lay(0.0f, 0.9f, [r = Rumble(0.35f, 10.0f, 0.9f)](float t) {
      return r(t) * Envelope(t, 0.9f, 0.12f, 0.6f);
    });
    tape.Lay(0.0f, 0.9f,
             [s = Sweep(rate, 220.0f, 90.0f, 0.9f, 0.5f, 0.4f)](float t) { return 0.5f * s(t); });
    return std::move(tape).Normalised(kEffectPeak);
  }
  if (name == "hit.hero") {
    // A dull thud on the body.
    Tape tape(rate, 0.3f, false);
    tape.Lay(0.0f, 0.3f, Rumble(0.9f, 0.06f, 0.3f));
    tape.Lay(0.0f, 0.3f,
             [s = Sweep(rate, 210.0f, 70.0f, 0.3f, 0.08f, 0.2f)](float t) { return 0.8f * s(t); });
    return std::move(tape).Normalised(kEffectPeak);
  }
  if (name == "hit.enemy") {
    // A bright tick that tells the player his shot landed.
    Tape tape(rate, 0.18f, false);
    tape.Lay(0.0f, 0.18f, [](float t) {
      const float ring = std::sin(kTwoPi * 1760.0f * t) + 0.5f * std::sin(kTwoPi * 2640.0f * t);
      return ring * std::exp(-t / 0.04f) * Envelope(t, 0.18f, 0.001f, 0.04f);
    });
    tape.Lay(0.0f, 0.03f, [r = Rumble(0.1f, 0.006f, 0.03f)](float t) { return 0.6f * r(t); });
    return std::move(tape).Normalised(kEffectPeak);
  }
  if (name == "death.enemy") {
    // A falling cry over a short blast.
    Tape tape(rate, 0.7f, false);
    tape.Lay(0.0f, 0.7f, Sweep(rate, 520.0f, 110.0f, 0.7f, 0.35f, 0.4f));
    tape.Lay(0.0f, 0.7f, [r = Rumble(0.85f, 0.15f, 0.7f)](float t) { return 0.6f * r(t); });
    return std::move(tape).Normalised(kEffectPeak);
  }
  if (name == "confirm.kill") {
    // Two bright blips, the second higher: got him.
    Tape tape(rate, 0.22f, false);
    tape.Lay(0.0f, 0.08f, Sweep(rate, Hz(84), Hz(84), 0.08f, 0.06f, 0.3f));
    tape.Lay(0.1f, 0.12f, Sweep(rate, Hz(91), Hz(91), 0.12f, 0.08f, 0.3f));
    return std::move(tape).Normalised(kEffectPeak);
  }
  if (name == "death.hero") {
    // A low fall and a minor chord sinking away.
    Tape tape(rate, 1.3f, false);
    tape.Lay(0.0f, 1.3f, Sweep(rate, 300.0f, 50.0f, 1.3f, 0.6f, 0.3f));
    tape.Lay(0.0f, 1.3f, [r = Rumble(0.95f, 0.4f, 1.3f)](float t) { return 1.5f * r(t); });
    for (const int note : {51, 56, 60}) {
      const float hz = Hz(static_cast<float>(note));
      tape.Lay(0.15f, 1.15f, [hz](float t) {
        return 0.25f * std::sin(kTwoPi * hz * t) * Envelope(t, 1.15f, 0.05f, 0.8f);
      });
    }
    return std::move(tape).Normalised(kEffectPeak);
  }
  if (name == "reloaded") {
    // Two clacks of the breech.
    Tape tape(rate, 0.2f, false);
    for (const float at : {0.0f, 0.09f}) {
      tape.Lay(at, 0.1f, [r = Rumble(0.2f, 0.01f, 0.1f)](float t) {
        return r(t) + 0.5f * std::sin(kTwoPi * 900.0f * t) * std::exp(-t / 0.01f);
      });
    }
    return std::move(tape).Normalised(kEffectPeak * 0.7f);
  }
  if (name == "explosion") {
    Tape tape(rate, 1.4f, false);
    tape.Lay(0.0f, 1.4f, Rumble(0.97f, 0.35f, 1.4f));
    tape.Lay(0.0f, 1.4f,
             [s = Sweep(rate, 90.0f, 28.0f, 1.4f, 0.3f, 0.3f)](float t) { return 0.08f * s(t); });
    return std::move(tape).Normalised(kEffectPeak);
  }
  if (name == "pickup") return Notes(Tape(rate, 0.45f, false), {88, 95, 100}, 0.07f, 0.3f, 0.15f);
  if (name == "boost") {
    Tape tape(rate, 0.7f, false);
    tape.Lay(0.0f, 0.7f, Sweep(rate, 180.0f, 950.0f, 0.7f, 0.6f, 0.6f));
    tape.Lay(0.0f, 0.7f, [r = Rumble(0.3f, 0.4f, 0.7f)](float t) { return 0.2f * r(t); });
    return std::move(tape).Normalised(kEffectPeak);
  }
  if (name == "win") return Notes(Tape(rate, 1.6f, false), {72, 76, 79, 84}, 0.14f, 1.0f, 0.3f);
  if (name == "fail") return Notes(Tape(rate, 1.6f, false), {67, 63, 60, 55}, 0.22f, 0.9f, 0.1f);
  return {};
}

std::string TrackOf(std::string_view scene) {
  if (scene == "Land" || scene == "4_GamePlay") return "music.land";
  if (scene == "Air") return "music.air";
  if (scene == "Water") return "music.water";
  return "music.menus";
}

}  // namespace

std::span<const char* const> ClipSynth::Names() {
  return kNames;
}

std::string ClipSynth::ClipFor(std::string_view sceneClip, std::string_view scene) {
  if (sceneClip == "music") return TrackOf(scene);
  static const std::map<std::string, std::string, std::less<>> kKinds{
      {"fire", "shot"}, {"hit", "explosion"}, {"fly", "boost"}, {"lose", "fail"}};
  if (const auto kind = kKinds.find(sceneClip); kind != kKinds.end()) return kind->second;
  const bool known = std::find(kNames.begin(), kNames.end(), sceneClip) != kNames.end();
  return known ? std::string(sceneClip) : "click";
}

float ClipSynth::Level(std::string_view clip) {
  // dB against a full-volume clip of the menus.
  static const std::map<std::string, float, std::less<>> kLevels{
      {"music.land", 12.0f}, {"music.air", 12.0f},   {"music.water", 12.0f}, {"shot.hero", -1.0f},
      {"shot.bike", -1.0f},  {"shot.flight", -2.0f}, {"shot.rifle", -1.0f},  {"shot.turret", -1.0f},
      {"shot.boat", -1.0f},  {"shot.cannon", 1.0f},  {"shot.jet", -1.0f},    {"hit.enemy", -5.0f},
      {"reloaded", -5.0f},   {"explosion", 2.0f},    {"death.enemy", 1.0f}};
  const auto level = kLevels.find(clip);
  return level == kLevels.end() ? 1.0f : std::pow(10.0f, level->second / 20.0f);
}

const std::vector<float>& ClipSynth::Samples(const std::string& clip) {
  if (const auto made = made_.find(clip); made != made_.end()) return made->second;
  const auto track = Tracks().find(clip);
  return made_[clip] =
             track != Tracks().end() ? MakeMusic(rate_, track->second) : MakeEffect(rate_, clip);
}

void ClipSynth::Mix(std::span<const Voice> voices, std::span<float> out) {
  for (const Voice& voice : voices) {
    const float gain = kGain * std::clamp(voice.volume * Level(voice.clip), 0.0f, 1.0f);
    const std::vector<float>& samples = Samples(voice.clip);
    if (gain <= 0.0f || samples.empty()) continue;
    auto at =
        static_cast<size_t>(std::max(0L, std::lround(voice.playTime * static_cast<float>(rate_))));
    for (float& sample : out) {
      if (at >= samples.size()) {
        if (!voice.loop) break;
        at %= samples.size();
      }
      sample += gain * samples[at++];
    }
  }
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace app
