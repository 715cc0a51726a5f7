#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Transcript.h"

namespace device {

enum class Reachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};
enum class SleepTimeout { NeverSleep, SystemSetting };
enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, AutoRotation };

// The services of the phone the game runs on, as the desktop and headless front ends provide them.
// Every call the game makes here leaves a transcript line of kind "device":
//   "vibrate", "quit" (first request only), "open address <address>",
//   "open address refused (<reason>): <address>", "open address failed (<reason>): <program>",
//   and, on a change only, "reachability <state>", "sleep timeout <setting>",
//   "orientation <orientation>" (screens set the orientation every frame).
// Headless runs never open anything: opening an address is off until the desktop front end turns
// it on, and the address then goes to the desktop opener as one argument, never through a shell.
class Device {
 public:
  static constexpr std::string_view kDesktopOpener = "xdg-open";

  explicit Device(engine::Transcript& transcript) : transcript_(transcript) {}
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Starts out NotReachable; the front end or the script says otherwise.
  void SetReachability(Reachability reachability);
  Reachability GetReachability() const { return reachability_; }
  // Reachable by carrier data or by local network.
  bool IsReachable() const { return reachability_ != Reachability::NotReachable; }

  void Vibrate();

  // From now on, accepted addresses are handed to `program` (looked up on PATH unless it holds a
  // '/'). Its stdin and stdout are /dev/null: stdout carries the transcript.
  void EnableOpening(std::string program = std::string(kDesktopOpener));

  enum class OpenResult {
    Opened,    // the opener was started; it runs on without the game waiting for it
    Recorded,  // opening is off: only the transcript line was written
    Refused,   // the address is not one the game may open
    Failed,    // the opener could not be started
  };
  // Only http, https and market addresses are opened. Anything else, an address that starts with
  // '-' (the opener would read it as an option) and one with control characters are refused.
  OpenResult OpenAddress(const std::string& address);
  // Collects openers that have exited, without waiting for the others; returns how many still run.
  // OpenAddress calls it, and the front end may call it every frame.
  std::size_t ReapOpeners();

  // Asks the front end to end the run after this frame.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // Starts out SystemSetting.
  void SetSleepTimeout(SleepTimeout timeout);
  SleepTimeout GetSleepTimeout() const { return sleepTimeout_; }

  // Starts out LandscapeLeft: the game is played in landscape.
  void SetOrientation(ScreenOrientation orientation);
  ScreenOrientation GetOrientation() const { return orientation_; }

 private:
  OpenResult Spawn(const std::string& address);
  void Write(std::string_view text) const { transcript_.Write("device", text); }

  engine::Transcript& transcript_;
  Reachability reachability_ = Reachability::NotReachable;
  SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  bool quitRequested_ = false;
  bool openingEnabled_ = false;
  std::string opener_;
  std::vector<pid_t> runningOpeners_;
};

}  // namespace device
