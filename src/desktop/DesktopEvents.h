#pragma once

#include <initializer_list>
#include <string>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "app/ControlsShown.h"
#include "app/GameSession.h"
#include "desktop/Controllers.h"
#include "desktop/InputFeed.h"
#include "desktop/RewardCountdown.h"
#include "desktop/ThumbControls.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "render/FrameRenderer.h"
#include "render/Letterbox.h"

namespace app {

// The window's events turned into the game's input, between frames. A left-button press is
// taken by the first of these under it, and its release finishes what the press began:
//   1. a full-screen ad: only its close button answers (the player closes the ad);
//   2. a visible banner: the release on it taps it;
//   3. the on-screen controls, in play (see ThumbControls);
//   4. a UI button that can be pressed there (ui::ButtonAt): the release on the same button
//      presses it, as a tap does, and writes a "click" line;
//   5. anything else: a drag that looks around.
// The pointer and keys also always reach the engine's input (see InputFeed); the engine's
// pointer is in picture pixels, as graphics::Screen tells the game. Keys and controllers also
// move the menu focus (see MenuNavigation); the mouse hides it. The back key (Escape, a
// controller's B or Back) under a full-screen ad closes the ad and reaches nothing else.
class DesktopEvents {
 public:
  explicit DesktopEvents(GameSession& session);

  // Once a frame, before the world steps: handles every waiting event, then feeds the input.
  void BeforeFrame(glm::ivec2 window, ControlsInUse controls);
  void Handle(const SDL_Event& event);
  bool QuitAsked() const { return quit_; }
  // What the autoplay bot's thumbs hold, fed with the player's own input and shown on the
  // controls.
  void SetAutoplay(Thumbs thumbs) { feed_.SetAutoplay(std::move(thumbs)); }

  // Clicks `button` with mouse events put in SDL's queue and handled at once, as a player's
  // click would be: "" when the button was pressed, else why not.
  std::string Click(ui::Button& button, uint32_t windowId);

  // A key, a controller button or the left stick (PadButtons.h names) put in SDL's queue and
  // handled at once, as the player's would be: "" when it was, else why not.
  std::string Key(const std::string& name, bool down, uint32_t windowId);
  std::string Pad(const std::string& button, bool down);
  std::string Stick(glm::vec2 stick);

  // What the frame shows of the input and the ads.
  render::FrameExtras Extras(float seconds);

 private:
  enum class PressOn { Nothing, Ad, Banner, Controls, Button, View };

  glm::vec2 Reference(glm::vec2 window) const;
  void Pointer(glm::vec2 window, bool held);
  void Press(glm::vec2 window);
  void Release(glm::vec2 window);
  void CloseAd();
  void CloseAdKeepingCountdown();
  std::string PushAndHandle(std::initializer_list<SDL_Event> events);

  GameSession& session_;
  InputFeed feed_;
  ThumbControls thumbs_;
  Controllers controllers_;
  RewardCountdown countdown_;
  render::Letterbox box_;
  ControlsInUse controls_;
  bool quit_ = false;

  glm::vec2 pointer_{-1.0f};  // window pixels
  bool held_ = false;
  PressOn pressOn_ = PressOn::Nothing;
  ads_sdk::BannerPlace pressedBanner_ = ads_sdk::BannerPlace::Top;
  engine::Ref<ui::Button> pressedButton_;
  engine::Ref<ui::Button> lastPressed_;
};

}  // namespace app
