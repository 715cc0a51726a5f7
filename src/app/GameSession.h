#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/MenuNavigation.h"
#include "app/Options.h"
#include "arms/ReloadIndicator.h"
#include "core/PlayerOptions.h"
#include "level/LevelDamageHooks.h"
#include "platform/ads_sdk/StandInSdk.h"
#include "platform/ads_sdk/UtcClock.h"
#include "platform/data/SceneLibrary.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/StoredSettings.h"
#include "platform/weapons/Bursts.h"
#include "platform/weapons/Strikes.h"

namespace app {

// One run of the game: the registry, the scenes, the stored settings, the devices and the world,
// wired together, with the transcript printed to `out`. Both front ends drive it frame by frame.
class GameSession {
 public:
  // Reads and checks the scene files first and opens the stored settings only when they are
  // good, so a failed start never touches the store. nullptr with `errors` filled on failure.
  static std::unique_ptr<GameSession> Start(const Options& options, std::ostream& out,
                                            std::vector<std::string>& errors);
  // Closes, if Close was not called.
  ~GameSession();

  // Ends the run: the world goes, then the stored settings close. False when values set in this
  // run could not be written to the store (a line on standard error names them). No frame runs
  // afterwards.
  bool Close();

  // One frame at the fixed frame rate: the bot decides, the front end feeds its input, the world
  // steps. While a full-screen ad (or a tapped banner's page) covers the game, the game is in the
  // background as on a phone, where the ad is an activity of its own: the world does not step (no
  // game time, physics, hooks or routines), real time passes, the ads SDK answers and closes its
  // ad by itself; the first frame after the ad is gone steps again. "device" lines say when the
  // game pauses and resumes.
  void Frame();
  // Runs in every frame before the world steps: the window handles its events.
  void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
  // Runs in each frame that a full-screen ad covers, in place of the world's frame: the window
  // draws the ad over the last picture.
  void SetCoveredFrame(std::function<void()> hook) { coveredFrame_ = std::move(hook); }
  double FrameSeconds() const { return 1.0 / fps_; }

  // The back key (the engine's "Escape") from any hand, before it reaches the game. While a
  // full-screen ad covers the game its press is the ad's: it closes the ad and reaches nothing
  // else. True when the ad took it.
  bool BackKeyToAd(std::string_view key, bool down);
  // How the back key closes the ad: the window's way keeps its reward countdown. Until set, the
  // ads SDK's own close.
  void SetAdCloser(std::function<void()> close) { adCloser_ = std::move(close); }

  engine::World& World() { return *world_; }
  device::Device& GetDevice() { return *device_; }
  device::Log& GetLog() { return *log_; }
  input::Input& GetInput() { return input_; }
  input::Joystick& GetJoystick() { return joystick_; }
  // The bot; it plays when --autoplay or a script's `autoplay` switches it on.
  Autoplay& GetAutoplay() { return *autoplay_; }
  settings::StoredSettings& Settings() { return *settings_; }
  // Read from the store at the start; the options screen changes them.
  const game::PlayerOptions& GetPlayerOptions() const { return playerOptions_; }
  ads_sdk::StandInSdk& Ads() { return *ads_; }
  ads_sdk::UtcClock& UtcClock() { return utcClock_; }
  // The focus that keys and controllers move between buttons, in the window and in scripts.
  MenuNavigation& Navigation() { return navigation_; }
  // Writes a line of the session's own to the transcript ("script", "dump" and the like).
  void Note(std::string_view kind, std::string_view text);

  // The log's lines are handed, text only, to the watcher (a script's runner) at the end of every
  // frame and on DrainLog(), then let go: they are in the transcript already.
  void SetLogWatcher(std::function<void(std::string_view line)> watcher) {
    logWatcher_ = std::move(watcher);
  }
  void DrainLog();

 private:
  GameSession(const Options& options, std::ostream& out);
  void PrintLine(std::string_view kind, std::string_view text);
  void BeginDeviceFrame();
  void CoveredFrame(const ads_sdk::StandInSdk::ScreenAd& ad);
  void Uncover();

  std::ostream& out_;
  int fps_;
  std::function<void()> beforeFrame_;
  std::function<void()> coveredFrame_;
  std::function<void()> adCloser_;
  std::optional<std::string> coveredBy_;  // the ad the game is paused under
  std::function<void(std::string_view)> logWatcher_;
  engine::TypeRegistry registry_;
  std::unique_ptr<data::SceneLibrary> scenes_;
  std::unique_ptr<engine::World> world_;
  game::LevelDamageHooks damageHooks_;
  game::ReloadIndicator reloadIndicator_;
  weapons::Bursts bursts_;    // the weapons' flashes, drawn by the front end
  weapons::Strikes strikes_;  // the blows dealt and taken, shown by the front end
  std::unique_ptr<device::Log> log_;
  std::unique_ptr<device::Device> device_;
  std::unique_ptr<settings::StoredSettings> settings_;
  std::optional<bool> settingsKept_;  // set once closed
  game::PlayerOptions playerOptions_;
  std::unique_ptr<ads_sdk::StandInSdk> ads_;
  ads_sdk::UtcClock utcClock_;
  input::Input input_;
  input::Joystick joystick_;
  std::unique_ptr<Autoplay> autoplay_;
  MenuNavigation navigation_{*this};
  // The clocks as of the last frame, for lines written from the ads SDK's thread.
  std::atomic<double> printedTime_{0.0};
  std::atomic<double> printedRealTime_{0.0};
};

}  // namespace app
