#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/AutoplayFight.h"
#include "app/AutoplayRoute.h"
#include "app/Tap.h"
#include "platform/engine/Random.h"

namespace app {

class GameSession;

// The autoplay bot: it plays the campaign as a person would, only through what the window gives
// a player, the on-screen joystick kit's stick, view drag and buttons, and taps on the buttons
// of the screens (the same taps as the script's, clicks in the window); it closes a full-screen
// ad after a look at it. It reads the world to decide (AutoplayRoute for the screens,
// AutoplayFight in play) and takes a moment between two taps, drawn from its own random numbers
// seeded with the game's seed, so one seed, store and set of flags give one game. It steps first
// thing in every frame, before the front end's input is fed and the world steps.
//
// What it sees on the way goes to the transcript as "autoplay" lines: "land level 2 won" and
// "air level 3 failed" when the popup shows, "ad break: Ad in 3s" when a level announces a
// break, "the campaign is won" back on the main menu after water level 6.
class Autoplay {
 public:
  enum class Style {
    Off,
    Play,        // the whole campaign
    StandStill,  // taps through the screens as in Play but holds nothing in a level
  };
  // Where the thumbs go: by default straight into the joystick kit; the window adds them to what
  // the player holds.
  using Feed = std::function<void(const Thumbs& thumbs)>;

  Autoplay(GameSession& session, uint32_t seed);

  // Writes "autoplay on", "autoplay still" or "autoplay off"; switched off, it lets go of all.
  void SetStyle(Style style);
  void SetTapper(Tapper tapper) { tapper_ = std::move(tapper); }
  void SetFeed(Feed feed);

  void BeforeFrame();
  // The campaign is won and the bot is back on the main menu.
  bool Finished() const { return finished_; }

 private:
  double Moment();  // seconds a person takes before the next tap
  void Report(const engine::World& world);
  bool CloseAd(double now);
  void TapScreen(double now);
  void NotePresses(const Thumbs& thumbs);
  void Hold(const Thumbs& thumbs);
  void FeedJoystick(const Thumbs& thumbs);

  GameSession& session_;
  engine::Random random_;
  AutoplayRoute route_;
  AutoplayFight fight_;
  Style style_ = Style::Off;
  Tapper tapper_;
  Feed feed_;
  Thumbs fed_;               // what the joystick holds from the bot, to let go of
  std::string button_;       // the button the screen asks for
  double tapAt_ = 0.0;       // real time of the next tap
  double adCloseAt_ = -1.0;  // real time of closing the ad on screen; < 0: none up
  uint64_t scene_ = 0;
  bool endReported_ = false;  // the level's win or fail, in this scene
  bool breakAnnounced_ = false;
  bool finished_ = false;
};

}  // namespace app
