/*
 * Carries the window's input to the game and tells the renderer what to show of it. BeforeFrame
 * fits the letterbox, drains SDL's queue through Handle and then feeds the game, so points in
 * events are converted with the current window size. A mouse press is remembered by what it landed
 * on, and the release acts on that alone. Click, Key, Pad and Stick queue SDL events of their own
 * and drain them through the same Handle, so scripted input takes the player's path.
 */
#include "desktop/DesktopEvents.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "ads/AdsLayout.h"
#include "app/AdCover.h"
#include "app/PadButtons.h"
#include "desktop/KeyNames.h"
#include "level/GamePlayScript.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectLayout.h"
#include "render/OnScreenControls.h"

namespace app {

DesktopEvents::DesktopEvents(GameSession& session)
    : session_(session),
      feed_(session.GetInput(), session.GetJoystick(), session.GetPlayerOptions()) {
  // The closer holds `this`, so the session must not call it once this object is gone; Run in
  // Desktop.cpp resets the session first.
  session_.SetAdCloser([this] { CloseAdKeepingCountdown(); });
}

glm::vec2 DesktopEvents::Reference(glm::vec2 window) const {
  return box_.ToReference(box_.ToPicture(window));
}

void DesktopEvents::BeforeFrame(glm::ivec2 window, ControlsInUse controls) {
  box_ = render::Letterbox::Fit(window);
  // Controls that vanish under a thumb let go at once instead of staying held until the mouse
  // button comes up.
  if (controls_.shown && !controls.shown) thumbs_.Release();
  controls_ = std::move(controls);
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  // Read after the events, so an ad that one of them closed no longer counts as on screen.
  countdown_.Follow(session_.Ads().OnScreen(), session_.World().Time().realTime);
  feed_.SetThumbs(thumbs_.Stick(), thumbs_.HeldButton());
  feed_.SetController(controllers_.State());
  feed_.SetControls(controls_);
  // Feed comes last, so it works with this frame's thumbs, controllers and controls.
  feed_.Feed();
}

void DesktopEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      // The player looked away: a level waits on its pause menu, as the back key would leave it.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        if (game::GamePlayScript* play = game::GamePlayScript::Static.Get()) play->PauseIfPlaying();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are dropped: a key held down gives one press and one release.
      if (!event.key.repeat) {
        const std::string name = KeyName(event.key.keysym.scancode);
        // The ad is asked first; a key it takes reaches neither the game nor the menus.
        if (session_.BackKeyToAd(name, event.type == SDL_KEYDOWN)) break;
        feed_.Key(name, event.type == SDL_KEYDOWN);
        session_.Navigation().Key(name, event.type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION: {
      session_.Navigation().PointerUsed();
      const glm::vec2 at(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      // While the stored x is negative there is no earlier point to measure from, so the movement
      // is zero and the first motion makes no jump.
      const glm::vec2 before = pointer_.x < 0.0f ? at : pointer_;
      // The movement is in reference units, so it does not depend on the window's size. It must be
      // worked out before Pointer overwrites pointer_.
      feed_.PointerMoved(Reference(at) - Reference(before), held_, pressOn_ == PressOn::View);
      thumbs_.Move(Reference(at));
      Pointer(at, held_);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      session_.Navigation().PointerUsed();
      if (event.button.button != SDL_BUTTON_LEFT) break;
      const glm::vec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Press(at);
      } else {
        Release(at);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button that stands for a key is offered to the ad as that key. If the ad does not take
      // it, it goes on to controllers_ like the device and stick events.
      if (session_.BackKeyToAd(PadKey(PadButtonName(event.cbutton.button)),
                               event.type == SDL_CONTROLLERBUTTONDOWN)) {
        break;
      }
      [[fallthrough]];
    default:
      controllers_.Handle(event, feed_, session_.Navigation());
      break;
  }
}

// pointer_ stays in window coordinates, which motion and Extras use; the game's input gets the
// point within the picture.
void DesktopEvents::Pointer(glm::vec2 window, bool held) {
  pointer_ = window;
  held_ = held;
  session_.GetInput().SetPointer(box_.ToPicture(window), held);
}

// Looks from the top down: an ad or banner first, then the on-screen controls, then a button, and
// the view if nothing else is hit. A press on an ad returns early, so nothing beneath it reacts.
void DesktopEvents::Press(glm::vec2 window) {
  Pointer(window, true);
  const glm::vec2 at = Reference(window);
  pressOn_ = PressOn::View;
  if (const auto cover = AdCoverAt(session_.Ads(), at)) {
    pressOn_ = cover->banner ? PressOn::Banner : PressOn::Ad;
    if (cover->banner) pressedBanner_ = *cover->banner;
    return;
  }
  if (controls_.shown && thumbs_.Press(at, controls_.hidden)) {
    pressOn_ = PressOn::Controls;
  } else if (ui::Button* button = ui::ButtonAt(session_.World(), at)) {
    pressOn_ = PressOn::Button;
    // Kept as a Ref because frames may pass before the release, which checks that the button is
    // still there.
    pressedButton_ = engine::Ref<ui::Button>(button);
  }
}

void DesktopEvents::Release(glm::vec2 window) {
  Pointer(window, false);
  const glm::vec2 at = Reference(window);
  // Clearing pressOn_ while reading it lets each press be answered once; a release without a press
  // does nothing.
  const PressOn pressed = std::exchange(pressOn_, PressOn::Nothing);
  ads_sdk::StandInSdk& ads = session_.Ads();
  if (pressed == PressOn::Ad) {
    // The ad may have gone since the press, so it is checked again. Only the release has to be on
    // the close button; the press may have been elsewhere on the ad.
    if (ads.OnScreen() && render::AdsLayout::CloseButton().Contains(at)) CloseAd();
  } else if (pressed == PressOn::Banner) {
    const auto cover = AdCoverAt(ads, at);
    // The release must be over a banner at the same place. A full-screen ad that has come up
    // meanwhile has no banner value and does not match.
    if (cover && cover->banner == pressedBanner_) {
      session_.Note("click", std::string("banner at ") + ads_sdk::PlaceWord(pressedBanner_));
      ads.TapBanner(pressedBanner_);
    }
  } else if (pressed == PressOn::Controls) {
    thumbs_.Release();
  } else if (pressed == PressOn::Button) {
    ui::Button* button = pressedButton_.Get();
    pressedButton_ = {};
    // Sliding off the button cancels the press, as does a button that has since been covered or
    // can no longer be pressed.
    if (button && ui::ButtonAt(session_.World(), at) == button && button->CanPress()) {
      session_.Note("click", button->Object().Name());
      // Click reads this afterwards to learn whether its click reached the button it aimed at.
      lastPressed_ = engine::Ref<ui::Button>(button);
      button->Press();
    }
  }
}

// For the player's own click, which is noted; the closer given to the session skips the note.
void DesktopEvents::CloseAd() {
  session_.Note("click", "close the ad on screen");
  CloseAdKeepingCountdown();
}

void DesktopEvents::CloseAdKeepingCountdown() {
  ads_sdk::StandInSdk& ads = session_.Ads();
  const double now = session_.World().Time().realTime;
  // A rewarded ad closed before its countdown ran out pays nothing.
  if (countdown_.Rewarded()) ads.Config().rewardBeforeClose = countdown_.Earned(now);
  ads.CloseOnScreen();
}

// Aims at the button's centre through the letterbox of the last BeforeFrame and handles the click
// before returning. An empty result means the button was pressed; otherwise the text says what was
// hit instead.
std::string DesktopEvents::Click(ui::Button& button, uint32_t windowId) {
  const ui::Rect rect = ui::RectOf(button.Object());
  const glm::vec2 window = box_.ToWindow(box_.FromReference(rect.Center()));
  const int x = static_cast<int>(window.x);
  const int y = static_cast<int>(window.y);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = windowId;
  motion.motion.x = x;
  motion.motion.y = y;
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = windowId;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.state = SDL_PRESSED;
  down.button.clicks = 1;
  down.button.x = x;
  down.button.y = y;
  // A copy of the press, so the release falls on the same point and counts as a click.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.state = SDL_RELEASED;
  // Before the click: a banner it lands on opens its page over everything.
  const auto cover = AdCoverAt(session_.Ads(), rect.Center());
  // Cleared so that an earlier press of the same button cannot pass for this one.
  lastPressed_ = {};
  for (SDL_Event* event : {&motion, &down, &up}) {
    if (SDL_PushEvent(event) < 0)
      return std::string("the click could not be queued: ") + SDL_GetError();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  if (lastPressed_.Get() == &button) return "";
  const engine::SceneObject* target = ui::TouchTarget(session_.World(), rect.Center());
  const std::string hit = cover    ? cover->Describe()
                          : target ? "'" + target->Name() + "'"
                                   : "nothing";
  return "the click at (" + std::to_string(x) + ", " + std::to_string(y) + ") on '" +
         button.Object().Name() + "' landed on " + hit;
}

// Drains the whole queue, so the player's events already waiting are handled too, before the
// pushed ones. An empty result means success.
std::string DesktopEvents::PushAndHandle(std::initializer_list<SDL_Event> events) {
  for (SDL_Event event : events) {
    if (SDL_PushEvent(&event) < 0)
      return std::string("the event could not be queued: ") + SDL_GetError();
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  return "";
}

std::string DesktopEvents::Key(const std::string& name, bool down, uint32_t windowId) {
  // Zeroed fields leave `repeat` at 0; Handle would skip the key otherwise.
  SDL_Event key{};
  key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  key.key.windowID = windowId;
  key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  key.key.keysym.scancode = KeyScancode(name);
  key.key.keysym.sym = SDL_GetKeyFromScancode(key.key.keysym.scancode);
  if (key.key.keysym.scancode == SDL_SCANCODE_UNKNOWN) return "no key is named '" + name + "'";
  return PushAndHandle({key});
}

std::string DesktopEvents::Pad(const std::string& button, bool down) {
  SDL_Event pad{};
  pad.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  pad.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  const SDL_GameControllerButton code = SdlPadButton(button);
  if (code == SDL_CONTROLLER_BUTTON_INVALID)
    return "no controller button is named '" + button + "'";
  pad.cbutton.button = static_cast<uint8_t>(code);
  return PushAndHandle({pad});
}

// Sends one event for each axis, and Controllers turns y back up. For y = 0.5 the event carries
// -16384, which is read back as about 0.5.
std::string DesktopEvents::Stick(glm::vec2 stick) {
  // SDL's sticks point y down.
  auto axis = [](SDL_GameControllerAxis which, float value) {
    SDL_Event motion{};
    motion.type = SDL_CONTROLLERAXISMOTION;
    motion.caxis.axis = static_cast<uint8_t>(which);
    motion.caxis.value =
        static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    return motion;
  };
  return PushAndHandle(
      {axis(SDL_CONTROLLER_AXIS_LEFTX, stick.x), axis(SDL_CONTROLLER_AXIS_LEFTY, -stick.y)});
}

// Called while drawing, after BeforeFrame, so it shows the input this frame was given.
render::FrameExtras DesktopEvents::Extras(float seconds) {
  render::FrameExtras extras;
  extras.pointer = pointer_;
  extras.pointerHeld = held_;
  extras.seconds = seconds;
  extras.controls.shown = controls_.shown;
  extras.controls.hidden = controls_.hidden;
  extras.controls.stick = feed_.Stick();
  extras.controls.held = feed_.HeldButtons();
  MenuNavigation& menus = session_.Navigation();
  extras.focus = {menus.Focused(), menus.Held()};
  for (const render::ControlButton& button : render::OnScreenControls::Buttons()) {
    // Looked up anew for each frame, so a key the player has changed shows at once.
    extras.controls.keys[button.button] = session_.GetPlayerOptions().KeyOf(button.button);
  }
  ads_sdk::StandInSdk& ads = session_.Ads();
  for (const auto& banner : ads.Banners()) {
    if (banner.visible) extras.ads.banners.push_back({banner.place, banner.size, banner.name});
  }
  if (const auto shown = ads.OnScreen()) {
    // The same clock that Follow and Earned are given, so the seconds shown agree with the reward.
    const double now = session_.World().Time().realTime;
    extras.ads.screen = render::ScreenAdView{shown->name, shown->unit, countdown_.Rewarded(),
                                             static_cast<float>(countdown_.Left(now))};
  }
  return extras;
}

}  // namespace app
