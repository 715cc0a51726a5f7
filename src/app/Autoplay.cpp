/*
 * Steps the bot once per frame through a fixed priority: report what is on screen, close a
 * full-screen ad, tap the button the route asks for, and only then fight. An ad or a wanted button
 * takes the whole frame and releases the thumbs. Taps and ad closing wait on real-time deadlines,
 * and thumb input passes through a replaceable feed.
 */
#include "app/Autoplay.h"

#include <algorithm>

#include "app/ControlsShown.h"
#include "app/GameSession.h"
#include "core/GameManager.h"
#include "core/GameModes.h"
#include "level/ModeLevels.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

constexpr double kQuickestMoment = 0.3;  // seconds between seeing a button and tapping it
constexpr double kSlowerBy = 0.5;        // at most this much more
constexpr double kAdLook = 2.5;          // seconds a full-screen ad is looked at before closing

const char* StyleWord(Autoplay::Style style) {
  switch (style) {
    case Autoplay::Style::Play:
      return "on";
    case Autoplay::Style::StandStill:
      return "still";
    default:
      return "off";
  }
}

const char* ModeWord(int mode) {
  switch (mode) {
    case game::kLandMode:
      return "land";
    case game::kAirMode:
      return "air";
    default:
      return "water";
  }
}

}  // namespace

Autoplay::Autoplay(GameSession& session, uint32_t seed)
    : session_(session), random_(seed), fight_(random_) {
  // The default feed captures this object, so a copy would still feed through the original.
  feed_ = [this](const Thumbs& thumbs) { FeedJoystick(thumbs); };
}

void Autoplay::SetStyle(Style style) {
  style_ = style;
  session_.Note("autoplay", StyleWord(style));
  // BeforeFrame returns at once when off, so nothing later would release what is still held.
  if (style == Style::Off) Hold({});
}

void Autoplay::SetFeed(Feed feed) {
  // The old feed must let go before it is replaced, or its buttons would stay down.
  Hold({});
  feed_ = std::move(feed);
}

double Autoplay::Moment() {
  return kQuickestMoment + kSlowerBy * random_.Value();
}

void Autoplay::BeforeFrame() {
  if (style_ == Style::Off) return;
  engine::World& world = session_.World();
  // A level's first frame runs before its story panel stops the clock: the thumbs wait for it.
  const bool sceneJustLoaded = world.SceneLoads() != scene_;
  if (sceneJustLoaded) {
    scene_ = world.SceneLoads();
    fight_.Reset();
    endReported_ = false;
  }
  Report(world);
  // Real time keeps running while a panel stops the game clock, so taps still come due.
  const double now = world.Time().realTime;
  if (CloseAd(now)) return;
  TapScreen(now);
  if (!button_.empty()) return;
  if (route_.Mode() == 0 && !finished_ && world.ActiveScene().name == "0_MainMenu") {
    finished_ = true;
    session_.Note("autoplay", "the campaign is won");
  }
  const bool fighting = style_ == Style::Play && !sceneJustLoaded && OnScreenControlsShown(world);
  const Thumbs thumbs = fighting ? fight_.Step(world) : Thumbs{};
  NotePresses(thumbs);
  Hold(thumbs);
}

// The one-frame presses that change how the hero gets about go into the transcript.
void Autoplay::NotePresses(const Thumbs& thumbs) {
  for (const char* button : {"Fly", "Switch"}) {
    if (std::find(thumbs.held.begin(), thumbs.held.end(), button) != thumbs.held.end()) {
      session_.Note("autoplay", std::string("press ") + button);
    }
  }
}

void Autoplay::Report(const engine::World& world) {
  const int mode = game::GameManager::Instance().Mode;
  auto level = [mode] {
    return std::string(ModeWord(mode)) + " level " +
           std::to_string(game::CurrentLevel(mode).value_or(0));
  };
  if (!endReported_ && game::HasLevels(mode)) {
    const bool won = world.Find("EndCanvas/Won") || world.Find("EndCanvas/LastWon");
    if (won || world.Find("EndCanvas/Failed")) {
      endReported_ = true;
      session_.Note("autoplay", level() + (won ? " won" : " failed"));
    }
  }
  const engine::SceneObject* announcement = world.Find("HUD/AdText");
  const ui::Text* text = announcement ? announcement->Get<ui::Text>() : nullptr;
  const bool announced = text && !text->text.empty();
  // Only the change from empty to filled text is noted, so a countdown from "Ad in 3s" to "Ad in
  // 2s" adds one line, not two.
  if (announced && !breakAnnounced_) session_.Note("autoplay", "ad break: " + text->text);
  breakAnnounced_ = announced;
}

bool Autoplay::CloseAd(double now) {
  if (!session_.Ads().OnScreen()) {
    adCloseAt_ = -1.0;
    return false;
  }
  Hold({});
  // Set once per ad: one first seen at 100.0 closes between 102.8 and 103.3.
  if (adCloseAt_ < 0.0) adCloseAt_ = now + kAdLook + Moment();
  if (now >= adCloseAt_) {
    session_.Note("tap", "close the ad on screen");
    session_.Ads().CloseOnScreen();
    adCloseAt_ = -1.0;
  }
  return true;
}

void Autoplay::TapScreen(double now) {
  const std::string button = route_.Next(session_.World(), session_.Settings());
  if (button != button_) {
    button_ = button;
    // The later deadline wins, so a quick screen change cannot shorten the pause after a tap. With
    // tapAt_ at 10.8, a new button seen at 10.1 with a 0.3 moment still waits until 10.8.
    tapAt_ = std::max(tapAt_, now + Moment());
  }
  if (button_.empty()) return;
  Hold({});
  if (now < tapAt_) return;
  tapAt_ = now + Moment();
  // An empty result counts as a tap that landed. Otherwise the route is not told, and the button
  // is tried again after the next moment if it is still wanted.
  if (Tap(session_, button_, tapper_).empty()) route_.Tapped(button_);
}

void Autoplay::Hold(const Thumbs& thumbs) {
  feed_(thumbs);
}

void Autoplay::FeedJoystick(const Thumbs& thumbs) {
  input::Joystick& joystick = session_.GetJoystick();
  joystick.SetAxis("Horizontal", thumbs.stick.x);
  joystick.SetAxis("Vertical", thumbs.stick.y);
  joystick.SetAxis("Mouse X", thumbs.look);
  joystick.SetAxis("Mouse Y", thumbs.lookUp);
  // Only buttons the bot itself held last time are released, so fed_ must be updated last.
  for (const std::string& button : fed_.held) {
    if (std::find(thumbs.held.begin(), thumbs.held.end(), button) == thumbs.held.end())
      joystick.SetButton(button, false);
  }
  for (const std::string& button : thumbs.held) joystick.SetButton(button, true);
  fed_ = thumbs;
}

}  // namespace app
