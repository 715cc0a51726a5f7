// The real levels, played by the autoplay bot through the game's own session and script runner at
// the game's fixed 60 frames a second, from a store of their own:
//
// - BM_LevelPlay: each mode's level 1 and 5 simulated headless for 60 s of game time. The bot
//   wins a level in well under a minute: on its win or fail popup the level is loaded again, so
//   the whole minute is that level, its loads included. The time column is the whole 60 s run;
//   "speedup" is game seconds per wall second, "frame_us" the cost of one frame, "load_ms" that of
//   a load with the frame after it (which builds the navigation mesh), "reload_ms" that of the
//   loads after a run's first (the level loaded again), "play_speedup" the speed-up of the other
//   frames, "ends" how many times a run ended the level and "fails" how many of those were
//   fails.
// - BM_LevelFigures: how hard each level of each mode is. "bot_s" is the game time the bot takes
//   from the story's OK to the win, "health_lost" what that cost the hero (his full health less
//   what he has at the win), "standing_s" how long a hero who never fires lives from the story's
//   OK (land and water: he stands still at the start; air: he presses FLY and leaves the stick
//   at rest); a figure is -1 when it did not come within kFiguresLongest of play, the bot's two
//   also when it lost the level.
// - BM_LevelDraw: one frame of every level drawn in the window's renderer at 1280 x 720,
//   offscreen when there is no display, wired as the desktop wires it (its screen, events,
//   clicks and the bot's thumbs). After 5 s of play, and once the on-screen controls show (the
//   water hero's gear put together), the bot plays on; the time column is the
//   mean draw and swap, finished on the GPU, "median_ms" the median one; "step_ms" is the
//   world's frame beside it; "cpu_ms" the CPU a drawn frame took in all the process's threads
//   (the renderer's own among them), which another job on the machine moves far less than
//   the time.
// - BM_LevelSearches: the searches of the world that the renderer makes in each drawn frame
//   (its meshes, cameras, shadows, bursts, HUD and weapon HUD, and the UI in draw order), alone,
//   headless, after the same 5 s of play; "found" is what they found, "objects" the scene's size.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "app/ControlsShown.h"
#include "app/GameSession.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "desktop/DesktopEvents.h"
#include "desktop/Window.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Screen.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/DrawList.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/GroundDamageReceiver.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Projectile.h"
#include "render/FrameRenderer.h"
#include "render/Letterbox.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFps = 60;
constexpr double kPlaySeconds = 60.0;
constexpr int kPlayRuns = 3;
constexpr double kDrawWarmUpSeconds = 5.0;  // past the story panel, into play
constexpr double kDrawWaitStep = 0.5;       // s, then until the on-screen controls show
constexpr double kDrawLongestWait = 30.0;   // s
constexpr int kDrawnFrames = 120;
constexpr glm::ivec2 kWindow{1280, 720};
constexpr double kFiguresLongest = 240.0;  // s of game time a figure is waited for

struct Mode {
  const char* name;   // as the bot's transcript says it
  const char* scene;  // the level scene
  const char* levelKey;
  const char* unlockKey;
};
constexpr Mode kModes[] = {{"land", "Land", "levelConditions", "Level"},
                           {"air", "Air", "levelConditionsM2", "LevelM2"},
                           {"water", "Water", "levelConditionsM3", "LevelM3"}};

app::Script Parsed(const std::string& text) {
  std::string error;
  return *app::ParseScript(text, error);
}

// `level` of `mode` loaded again, as the fail popup's Replay does.
app::Script ReplayScript(const Mode& mode, int level) {
  return Parsed(std::string("set setting ") + mode.levelKey + " " + std::to_string(level) +
                "\nload " + mode.scene + "\n");
}

// What the campaign's store holds by `level` of `mode`: one more gun for each land win up to
// level 4; past the land levels all six guns, and the land's last level as its current one
// (which the damage rules of the ground shots read in every mode).
std::string CampaignStore(const Mode& mode, int level) {
  if (&mode == kModes) return "set setting weapon " + std::to_string(std::min(level + 1, 6)) + "\n";
  return "set setting weapon 6\nset setting Level 6\nset setting levelConditions 6\n";
}

// From the main menu straight into `level` of `mode`, opened and with the store a player has by
// then, `then` run after the load: by default the bot playing from the story panel on.
app::Script LevelScript(const Mode& mode, int level, const std::string& then = "autoplay on\n") {
  const std::string n = std::to_string(level);
  return Parsed("set setting Policy 1\nwait 2\n" + CampaignStore(mode, level) + "set setting " +
                mode.unlockKey + " " + n + "\nset setting " + mode.levelKey + " " + n +
                "\nset state Mode " + std::to_string(&mode - kModes + 1) + "\nload " + mode.scene +
                "\n" + then);
}

// A store of its own for each session, gone with it.
struct Store {
  Store() { fs::remove(path); }
  ~Store() { fs::remove(path); }
  fs::path path =
      fs::temp_directory_path() / ("level-bench-" + std::to_string(::getpid()) + ".sqlite");
};

// A session in `level` of `mode` after `script` (by default the bot on); nullptr when it did not
// start or the script failed.
std::unique_ptr<app::GameSession> StartLevel(const Store& store, const Mode& mode, int level,
                                             std::ostream& transcript,
                                             const std::optional<app::Script>& script = {}) {
  app::Options options;
  options.headless = true;
  options.fps = kFps;
  options.settings = store.path;
  std::vector<std::string> errors;
  auto session = app::GameSession::Start(options, transcript, errors);
  if (!session) return nullptr;
  app::ScriptRunner runner(*session, std::nullopt);
  if (runner.Run(script ? *script : LevelScript(mode, level)) != app::ScriptRunner::Outcome::Held)
    return nullptr;
  return session;
}

// The transcript, read a line at a time as it is written and kept no further: it counts the
// bot's "won" and "failed" lines of one level.
class EndingWatch : public std::streambuf {
 public:
  EndingWatch(const Mode& mode, int level)
      : ending_(std::string("autoplay ") + mode.name + " level " + std::to_string(level) + " ") {}

  int won = 0;
  int failed = 0;

 protected:
  int overflow(int c) override {
    if (c != '\n') {
      line_.push_back(static_cast<char>(c));
      return c;
    }
    if (line_.ends_with(ending_ + "won")) ++won;
    if (line_.ends_with(ending_ + "failed")) ++failed;
    line_.clear();
    return c;
  }

 private:
  std::string ending_;
  std::string line_;
};

void BM_LevelPlay(benchmark::State& state) {
  const Mode& mode = kModes[state.range(0)];
  const int level = static_cast<int>(state.range(1));
  const app::Script replay = ReplayScript(mode, level);
  const long long frames = std::llround(kPlaySeconds * kFps);
  Clock::duration total{};
  Clock::duration loading{};    // each load with the frame after it, which builds the nav mesh
  Clock::duration reloading{};  // the same, for the loads after a run's first
  int loads = 0;
  int reloads = 0;
  int ends = 0;
  int fails = 0;
  for (auto _ : state) {
    Store store;
    EndingWatch watch(mode, level);
    std::ostream transcript(&watch);
    auto session = StartLevel(store, mode, level, transcript);
    if (!session) return state.SkipWithError("the level did not load");
    app::ScriptRunner runner(*session, std::nullopt);
    const Clock::time_point start = Clock::now();
    Clock::time_point loaded = start;  // the first frame of a load is part of its cost
    bool justLoaded = true;
    for (long long frame = 0; frame < frames; ++frame) {
      const int ended = watch.won + watch.failed;
      runner.RunFrames(1);
      if (justLoaded) {
        const Clock::duration load = Clock::now() - loaded;
        loading += load;
        ++loads;
        if (loaded != start) {
          reloading += load;
          ++reloads;
        }
        justLoaded = false;
      }
      if (watch.won + watch.failed != ended) {
        loaded = Clock::now();
        runner.Run(replay);
        justLoaded = true;
      }
    }
    const Clock::duration run = Clock::now() - start;
    total += run;
    state.SetIterationTime(std::chrono::duration<double>(run).count());
    ends += watch.won + watch.failed;
    fails += watch.failed;
  }
  const double seconds = std::chrono::duration<double>(total).count();
  const double loadSeconds = std::chrono::duration<double>(loading).count();
  const double runs = static_cast<double>(state.iterations());
  const double played = runs * static_cast<double>(frames) - loads;  // frames other than loads
  state.counters["speedup"] = runs * kPlaySeconds / seconds;
  state.counters["frame_us"] = 1e6 * seconds / (runs * static_cast<double>(frames));
  state.counters["load_ms"] = 1e3 * loadSeconds / loads;
  if (reloads > 0) {
    state.counters["reload_ms"] = 1e3 * std::chrono::duration<double>(reloading).count() / reloads;
  }
  state.counters["play_speedup"] = played / kFps / (seconds - loadSeconds);
  state.counters["ends"] = ends / runs;
  state.counters["fails"] = fails / runs;
}
BENCHMARK(BM_LevelPlay)
    ->ArgsProduct({{0, 1, 2}, {1, 5}})
    ->ArgNames({"mode", "level"})
    ->Iterations(kPlayRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The transcript, read a line at a time as it is written: the game time of the story's OK, of
// the bot's win or fail and of the hero's death.
class LevelClock : public std::streambuf {
 public:
  LevelClock(const Mode& mode, int level)
      : ending_(std::string("autoplay ") + mode.name + " level " + std::to_string(level) + " ") {}

  std::optional<double> storyOk;
  std::optional<double> won;
  std::optional<double> failed;
  std::optional<double> died;

 protected:
  int overflow(int c) override {
    if (c != '\n') {
      line_.push_back(static_cast<char>(c));
      return c;
    }
    const double time = std::atof(line_.c_str());  // the line's first clock
    const auto note = [&](std::optional<double>& at, bool seen) {
      if (seen && !at) at = time;
    };
    note(storyOk, line_.ends_with("tap Popups/Story/OK"));
    note(won, line_.ends_with(ending_ + "won"));
    note(failed, line_.ends_with(ending_ + "failed"));
    note(died, line_.ends_with("sound death.hero from Player"));
    line_.clear();
    return c;
  }

 private:
  std::string ending_;
  std::string line_;
};

// The health of the hero on foot or in flight; nullopt while he is not there (on the bike, say).
std::optional<double> HeroHealth(engine::World& world) {
  const engine::SceneObject* hero = world.Find("Player");
  if (!hero) return std::nullopt;
  if (const auto* ground = hero->Get<weapons::GroundDamageReceiver>()) return ground->HP;
  if (const auto* flight = hero->Get<weapons::FlightDamageReceiver>()) return flight->HP;
  return std::nullopt;
}

// Seconds from the story's OK to `at`, or -1 when either did not come.
double FromStory(const LevelClock& clock, const std::optional<double>& at) {
  return clock.storyOk && at ? *at - *clock.storyOk : -1.0;
}

struct BotFigures {
  double seconds = -1.0;
  double healthLost = -1.0;
};

BotFigures PlayToWin(const Mode& mode, int level) {
  Store store;
  LevelClock clock(mode, level);
  std::ostream transcript(&clock);
  auto session = StartLevel(store, mode, level, transcript);
  if (!session) return {};
  app::ScriptRunner runner(*session, std::nullopt);
  std::optional<double> full;
  std::optional<double> health;
  for (long long frame = 0;
       frame < std::llround(kFiguresLongest * kFps) && !clock.won && !clock.failed; ++frame) {
    runner.RunFrames(1);
    if (const std::optional<double> now = HeroHealth(session->World())) {
      if (!full) full = now;
      health = now;
    }
  }
  if (!clock.won || !full) return {};
  return {FromStory(clock, clock.won), *full - *health};
}

double StandUntilDead(const Mode& mode, int level) {
  Store store;
  LevelClock clock(mode, level);
  std::ostream transcript(&clock);
  // The bot taps the story away and stands; the air hero takes off, then lets the stick be.
  const std::string fly =
      std::string(mode.name) == "air" ? "wait 1\nbutton Fly down\nframes 1\nbutton Fly up\n" : "";
  auto session = StartLevel(store, mode, level, transcript,
                            LevelScript(mode, level, "autoplay still\n" + fly));
  if (!session) return -1.0;
  app::ScriptRunner runner(*session, std::nullopt);
  for (long long frame = 0; frame < std::llround(kFiguresLongest * kFps) && !clock.died; ++frame)
    runner.RunFrames(1);
  return FromStory(clock, clock.died);
}

void BM_LevelFigures(benchmark::State& state) {
  const Mode& mode = kModes[state.range(0)];
  const int level = static_cast<int>(state.range(1));
  BotFigures bot;
  double standing = -1.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    bot = PlayToWin(mode, level);
    standing = StandUntilDead(mode, level);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["bot_s"] = bot.seconds;
  state.counters["health_lost"] = bot.healthLost;
  state.counters["standing_s"] = standing;
}
// Mode by mode, so that a mode's levels are read down one column.
void EveryLevelOfEachMode(benchmark::internal::Benchmark* bench) {
  for (int mode = 0; mode < 3; ++mode) {
    for (int level = 1; level <= 6; ++level) bench->Args({mode, level});
  }
}
BENCHMARK(BM_LevelFigures)
    ->Apply(EveryLevelOfEachMode)
    ->ArgNames({"mode", "level"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// CPU time of the whole process, all its threads.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The window and its renderer at 1280 x 720, and the desktop's wiring of a session to them.
struct Stage {
  Stage() : window(OpenBenchWindow(kWindow)) {
    if (window) renderer = std::make_unique<render::FrameRenderer>(render::FrameOutput::Window);
  }
  ~Stage() {
    events.reset();
    session.reset();
    renderer.reset();
    window.reset();
    SDL_Quit();
  }

  void Wire() {
    engine::World& world = session->World();
    world.Provide(&screen);
    events = std::make_unique<app::DesktopEvents>(*session);
    session->SetBeforeFrame([this, &world] {
      screen.size = glm::vec2(render::Letterbox::Fit(kWindow).size);
      events->BeforeFrame(kWindow, app::OnScreenControlsInUse(world));
    });
    session->GetAutoplay().SetFeed(
        [this](const app::Thumbs& thumbs) { events->SetAutoplay(thumbs); });
    session->GetAutoplay().SetTapper(
        [this](ui::Button& button) { return events->Click(button, window->Id()); });
  }

  void Draw() {
    const auto seconds = static_cast<float>(session->FrameSeconds());
    renderer->Draw(session->World(), kWindow, events->Extras(seconds));
    window->Swap();
    glFinish();
  }

  std::unique_ptr<app::Window> window;
  std::unique_ptr<render::FrameRenderer> renderer;
  Store store;
  std::ostringstream transcript;
  std::unique_ptr<app::GameSession> session;
  std::unique_ptr<app::DesktopEvents> events;
  graphics::Screen screen;
};

void BM_LevelDraw(benchmark::State& state) {
  Stage stage;
  if (!stage.window) return state.SkipWithError("no window could be opened");
  if (!stage.renderer->Valid()) return state.SkipWithError(stage.renderer->Error().c_str());
  const Mode& mode = kModes[state.range(0)];
  stage.session = StartLevel(stage.store, mode, static_cast<int>(state.range(1)), stage.transcript);
  if (!stage.session) return state.SkipWithError("the level did not load");
  stage.Wire();
  app::ScriptRunner runner(*stage.session, std::nullopt);
  runner.RunSeconds(kDrawWarmUpSeconds);
  // The water hero's gear is put together behind a black panel first: drawn is the play after it.
  for (double waited = 0.0;
       !app::OnScreenControlsShown(stage.session->World()) && waited < kDrawLongestWait;
       waited += kDrawWaitStep) {
    runner.RunSeconds(kDrawWaitStep);
  }
  // The popups stop the clock: running, with its controls on screen, the level is in play.
  if (stage.session->World().Time().timeScale == 0.0f ||
      !app::OnScreenControlsShown(stage.session->World()))
    return state.SkipWithError("not in play after the warm-up");
  Clock::duration stepping{};
  std::vector<double> drawn;  // s, a frame
  double drawingCpu = 0.0;    // s
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    runner.RunFrames(1);
    const Clock::time_point stepped = Clock::now();
    const double cpuBefore = ProcessCpuSeconds();
    stage.Draw();
    drawingCpu += ProcessCpuSeconds() - cpuBefore;
    stepping += stepped - start;
    drawn.push_back(std::chrono::duration<double>(Clock::now() - stepped).count());
    state.SetIterationTime(drawn.back());
  }
  state.counters["step_ms"] = 1e3 * std::chrono::duration<double>(stepping).count() /
                              static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = 1e3 * drawingCpu / static_cast<double>(state.iterations());
  // On a shared machine a frame that lost its cores to another job pulls the mean up.
  std::nth_element(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(drawn.size() / 2),
                   drawn.end());
  state.counters["median_ms"] = 1e3 * drawn[drawn.size() / 2];
}
BENCHMARK(BM_LevelDraw)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 3, 4, 5, 6}})
    ->ArgNames({"mode", "level"})
    ->Iterations(kDrawnFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What the renderer's searches of one frame find, as render/ makes them.
size_t FrameSearches(const engine::World& world) {
  return world.FindBehaviours<graphics::MeshRenderer>().size() +
         world.FindBehaviours<graphics::Camera>().size() +
         world.FindBehaviours<weapons::GroundDamageReceiver>().size() +
         world.FindBehaviours<weapons::FlightDamageReceiver>().size() +
         world.FindBehaviours<weapons::Projectile>().size() +
         world.FindBehaviours<minimap::Minimap>().size() +
         world.FindBehaviours<weapons::Launcher>().size() + ui::ElementsInDrawOrder(world).size();
}

void BM_LevelSearches(benchmark::State& state) {
  Store store;
  std::ostringstream transcript;
  const auto session = StartLevel(store, kModes[state.range(0)], 1, transcript);
  if (!session) return state.SkipWithError("the level did not load");
  app::ScriptRunner(*session, std::nullopt).RunSeconds(kDrawWarmUpSeconds);
  const engine::World& world = session->World();
  size_t found = 0;
  for (auto _ : state) {
    found = FrameSearches(world);
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["objects"] = static_cast<double>(world.Objects().size());
}
BENCHMARK(BM_LevelSearches)->DenseRange(0, 2)->ArgName("mode")->Unit(benchmark::kMicrosecond);

}  // namespace
