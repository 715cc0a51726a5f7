#include "desktop/Desktop.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/ControlsShown.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "desktop/DesktopEvents.h"
#include "desktop/SoundOutput.h"
#include "desktop/Window.h"
#include "platform/graphics/Screen.h"
#include "render/FrameRenderer.h"

namespace app {

namespace {

constexpr int kHeld = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;
constexpr int kSettingsLost = 3;

// Everything one desktop run holds, in the order it is made and the reverse it goes.
struct Desktop {
  std::unique_ptr<Window> window;
  std::unique_ptr<render::FrameRenderer> renderer;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<DesktopEvents> events;
  std::unique_ptr<SoundOutput> sound;
  graphics::Screen screen;
  bool followsFullscreen = false;  // a window on a display, not a screenshot
  bool fullscreenOption = false;   // the player's option as the window last followed it
};

// The window goes fullscreen or back as the player's option changes.
void FollowFullscreen(Desktop& desktop, bool option) {
  if (!desktop.followsFullscreen || option == desktop.fullscreenOption) return;
  desktop.fullscreenOption = option;
  desktop.window->SetFullscreen(option);
}

// Interactive play waits for the player to close a full-screen ad; a flag given by hand wins.
Options ForPlay(const Options& options) {
  Options adjusted = options;
  adjusted.adsSettings.insert(adjusted.adsSettings.begin(), {"close-after", "player"});
  return adjusted;
}

void DrawFrame(Desktop& desktop, bool withSound) {
  GameSession& session = *desktop.session;
  engine::World& world = session.World();
  const auto seconds = static_cast<float>(session.FrameSeconds());
  desktop.renderer->Draw(world, desktop.window->Size(), desktop.events->Extras(seconds));
  if (desktop.sound && withSound)
    desktop.sound->Play(world, session.FrameSeconds(), session.GetPlayerOptions());
  desktop.window->Swap();
}

#ifdef __EMSCRIPTEN__
// The browser runs the page: it calls the frame at each display refresh and must get control back
// between frames. The call never returns, and gives the stack back (see Run).
int Play(Desktop& desktop, const Options& /*options*/) {
  emscripten_set_main_loop_arg([](void* session) { static_cast<GameSession*>(session)->Frame(); },
                               desktop.session.get(), 0, true);
  return kHeld;
}
#else
int Play(Desktop& desktop, const Options& options) {
  GameSession& session = *desktop.session;
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(session.FrameSeconds()));
  auto next = std::chrono::steady_clock::now();
  long long frames = 0;
  // The flag keeps the limit within kLongestSeconds, so the count fits.
  const long long limit =
      options.seconds ? std::llround(*options.seconds / session.FrameSeconds()) : -1;
  while (!desktop.events->QuitAsked() && !session.GetDevice().QuitRequested() && frames != limit) {
    session.Frame();
    ++frames;
    next += frame;
    const auto now = std::chrono::steady_clock::now();
    // Behind by more than a frame: start counting again instead of racing to catch up.
    if (next < now - frame) next = now;
    std::this_thread::sleep_until(next);
  }
  return kHeld;
}
#endif

// In the window a script's taps are mouse clicks and its keys and controller buttons are the
// window's events, so they go the player's way.
void ClickToTap(Desktop& desktop, ScriptRunner& runner) {
  runner.SetTapper([&desktop](ui::Button& button) {
    return desktop.events->Click(button, desktop.window->Id());
  });
  DesktopEvents& events = *desktop.events;
  runner.SetHands(
      {[&desktop, &events](const std::string& key, bool down) {
         return events.Key(key, down, desktop.window->Id());
       },
       [&events](const std::string& button, bool down) { return events.Pad(button, down); },
       [&events](glm::vec2 stick) { return events.Stick(stick); }});
}

int RunScript(Desktop& desktop, const Options& options, const Script& script) {
  ScriptRunner runner(*desktop.session, options.seconds);
  ClickToTap(desktop, runner);
  if (runner.Run(script) == ScriptRunner::Outcome::Failed) {
    std::cout << std::flush;
    std::cerr << "game: " << options.script->string() << ": " << runner.Failure() << "\n";
    return kFailed;
  }
  return kHeld;
}

int Screenshot(Desktop& desktop, const Options& options, const std::optional<Script>& script) {
  GameSession& session = *desktop.session;
  // At least one frame, so there is a picture.
  const double seconds = std::max(options.after, session.FrameSeconds());
  ScriptRunner runner(session, seconds);
  ClickToTap(desktop, runner);
  int status = kHeld;
  if (script && runner.Run(*script) == ScriptRunner::Outcome::Failed) {
    std::cout << std::flush;
    std::cerr << "game: " << options.script->string() << ": " << runner.Failure() << "\n";
    status = kFailed;
  }
  runner.RunSeconds(seconds);
  std::string error;
  if (!render::WritePng(*options.screenshot, desktop.renderer->Read(), error)) {
    std::cerr << "game: " << error << "\n";
    return kBadInput;
  }
  session.Note("screenshot", options.screenshot->string());
  return status;
}

int Run(const Options& options, const std::optional<Script>& script) {
  const bool playing = !script && !options.screenshot;
#ifdef __EMSCRIPTEN__
  // The page's frames run after Run has left (see Play), and leaving gives its stack back: what
  // they use lives as long as the page, never freed.
  Desktop& desktop = *new Desktop();
#else
  Desktop desktop;
#endif
  WindowSettings settings;
  settings.size = {options.width, options.height};
  settings.fullscreen = options.fullscreen;
  settings.offscreen = !DisplayAvailable();
  // Scripted runs and screenshots go as fast as the machine draws.
  settings.vsync = playing;
  std::string error;
  desktop.window = Window::Open(settings, error);
  if (!desktop.window) {
    std::cerr << "game: " << error << "\n";
    return kBadInput;
  }
  // A screenshot reads its picture back after the swap; play draws straight into the window.
  desktop.renderer = std::make_unique<render::FrameRenderer>(
      options.screenshot ? render::FrameOutput::Picture : render::FrameOutput::Window);
  if (!desktop.renderer->Valid()) {
    std::cerr << "game: the renderer cannot draw on this driver: " << desktop.renderer->Error()
              << "\n";
    return kBadInput;
  }
  if (!desktop.renderer->Note().empty()) std::cerr << "game: " << desktop.renderer->Note() << "\n";

  std::vector<std::string> errors;
  desktop.session = GameSession::Start(playing ? ForPlay(options) : options, std::cout, errors);
  if (!desktop.session) {
    for (const std::string& e : errors) std::cerr << "game: " << e << "\n";
    return kBadInput;
  }
  GameSession& session = *desktop.session;
  engine::World& world = session.World();
  world.Provide(&desktop.screen);
  desktop.events = std::make_unique<DesktopEvents>(session);
  desktop.followsFullscreen = !settings.offscreen && !options.screenshot;
  // The stored option fills the screen from the start, as --fullscreen does.
  desktop.fullscreenOption = session.GetPlayerOptions().fullscreen;
  if (desktop.followsFullscreen && desktop.fullscreenOption && !settings.fullscreen) {
    desktop.window->SetFullscreen(true);
  }
  // Nobody listens to a screenshot.
  if (!options.screenshot) {
    desktop.sound = std::make_unique<SoundOutput>();
    if (!desktop.sound->Note().empty()) std::cerr << "game: " << desktop.sound->Note() << "\n";
  }
  session.SetBeforeFrame([&desktop, &world, &session] {
    FollowFullscreen(desktop, session.GetPlayerOptions().fullscreen);
    const glm::ivec2 size = desktop.window->Size();
    desktop.screen.size = glm::vec2(render::Letterbox::Fit(size).size);
    desktop.events->BeforeFrame(size, OnScreenControlsInUse(world));
  });
  world.AddSystem(engine::World::Phase::Draw, [&desktop] { DrawFrame(desktop, true); });
  // Under a full-screen ad the game is still and silent; the ad is drawn over it.
  session.SetCoveredFrame([&desktop] { DrawFrame(desktop, false); });

  // The bot's thumbs join the player's input, and its taps are clicks.
  session.GetAutoplay().SetFeed(
      [&desktop](const Thumbs& thumbs) { desktop.events->SetAutoplay(thumbs); });
  session.GetAutoplay().SetTapper([&desktop](ui::Button& button) {
    return desktop.events->Click(button, desktop.window->Id());
  });

  int status = kHeld;
  if (options.screenshot) {
    status = Screenshot(desktop, options, script);
  } else if (script) {
    status = RunScript(desktop, options, *script);
  } else {
    status = Play(desktop, options);
  }
  // The session's systems hold the desktop's parts: the session goes first.
  const bool settingsKept = desktop.session->Close();
  desktop.session.reset();
  // A run that otherwise held still fails when it lost progress.
  return settingsKept || status != kHeld ? status : kSettingsLost;
}

}  // namespace

int RunDesktop(const Options& options, const std::optional<Script>& script) {
  const int status = Run(options, script);
  SDL_Quit();
  return status;
}

}  // namespace app
