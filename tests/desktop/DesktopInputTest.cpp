// The window's input turned into the engine's input and the joystick kit: keys, pointer drags,
// the on-screen controls and controllers, and the fire keys reaching the hero's weapons; and the
// reward countdown of rewarded ads.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ads/AdsLayout.h"
#include "arms/GunHandle.h"
#include "arms/HeroWeaponsFixture.h"
#include "desktop/InputFeed.h"
#include "desktop/KeyNames.h"
#include "desktop/RewardCountdown.h"
#include "desktop/ThumbControls.h"
#include "render/OnScreenControls.h"

namespace app {
namespace {

class InputFeedTest : public ::testing::Test {
 protected:
  // One frame: what was fed, latched as the frame loop does.
  void Frame() {
    // Feed must come first: BeginFrame latches what has been fed, and the axes and buttons are
    // read from the latched state. The other way round, a test would see each input one frame
    // late.
    feed.Feed();
    input.BeginFrame();
    joystick.BeginFrame();
  }

  input::Input input;
  input::Joystick joystick;
  game::PlayerOptions keys;
  // The feed is built from the three members above, so they must stay declared before it.
  InputFeed feed{input, joystick, keys};
};

TEST_F(InputFeedTest, MovementKeysDriveTheKitAndTheEngineAxesAndTheStrongestSourceWins) {
  feed.Key("W", true);
  feed.Key("A", true);
  Frame();
  EXPECT_FLOAT_EQ(joystick.GetAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(joystick.GetAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(input.KeyHeld("W"));

  // Both keys are let go so that only the on-screen stick and the controller are left to compete.
  feed.Key("W", false);
  feed.Key("A", false);
  feed.SetThumbs({0.5f, 0.0f}, "");
  ControllerState pad;
  pad.move = {0.0f, -0.3f};
  feed.SetController(pad);
  Frame();
  EXPECT_FLOAT_EQ(joystick.GetAxis("Horizontal"), 0.5f) << "the on-screen stick, deflected further";
  // The stronger source wins as a whole, not axis by axis. The on-screen stick is pushed by 0.5
  // and the controller by 0.3, so the controller's -0.3 does not reach the kit's Vertical.
  EXPECT_FLOAT_EQ(joystick.GetAxis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -0.3f)
      << "the engine's axes ignore the on-screen stick";

  feed.Key("Left", true);
  feed.Key("Right", true);
  feed.SetThumbs({0.0f, 0.0f}, "");
  feed.SetController({});
  Frame();
  EXPECT_FLOAT_EQ(joystick.GetAxis("Horizontal"), 0.0f) << "opposite keys cancel";
}

TEST_F(InputFeedTest, ShortcutKeysOnScreenButtonsAndControllerButtonsHoldTheKitButtons) {
  feed.Key("Space", true);
  Frame();
  EXPECT_TRUE(joystick.ButtonWentDown("Jump"));
  EXPECT_TRUE(input.ButtonHeld("Jump")) << "the desktop path's engine button too";

  feed.Key("Space", false);
  // The second argument names the one button under the thumb; an empty string means none.
  feed.SetThumbs({}, "Fire1");
  Frame();
  EXPECT_FALSE(joystick.ButtonHeld("Jump"));
  EXPECT_TRUE(joystick.ButtonHeld("Fire1"));
  EXPECT_FALSE(input.ButtonHeld("Fire1")) << "an on-screen button is the kit's alone";

  feed.SetThumbs({}, "");
  ControllerState pad;
  pad.buttons = {"Fly", "Boost"};
  feed.SetController(pad);
  Frame();
  EXPECT_FALSE(joystick.ButtonHeld("Fire1"));
  EXPECT_TRUE(joystick.ButtonWentDown("Fly"));
  // The engine has its own name for this button: Boost in the kit is Sprint here.
  EXPECT_TRUE(input.ButtonHeld("Sprint")) << "boost is the desktop path's sprint";
}

// While a cut-scene plays the stick is off the screen, so W cannot ride the bike away unseen;
// the engine still hears every key (the back key, say).
TEST_F(InputFeedTest, KeysAndControllersPushOnlyTheStickAndButtonsOnTheScreen) {
  // The first value says whether the stick is shown and the list names hidden buttons. With the
  // stick away no button gets through either, although the list is empty.
  feed.SetControls({false, {}});
  feed.Key("W", true);
  feed.Key("Q", true);
  ControllerState pad;
  pad.move = {0.5f, 0.0f};
  pad.buttons = {"Fire1"};
  feed.SetController(pad);
  Frame();
  EXPECT_FLOAT_EQ(joystick.GetAxis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(joystick.GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(joystick.ButtonHeld("Switch"));
  EXPECT_FALSE(joystick.ButtonHeld("Fire1"));
  EXPECT_TRUE(feed.HeldButtons().empty()) << "nothing drawn held";
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(input.KeyHeld("Q"));

  feed.SetControls({true, {"Switch"}});
  // No key is sent again here. The feed kept W and the controller's state while the controls were
  // away, so they count as soon as the controls return.
  Frame();
  EXPECT_FLOAT_EQ(joystick.GetAxis("Vertical"), 1.0f) << "back on the screen";
  EXPECT_TRUE(joystick.ButtonHeld("Fire1"));
  EXPECT_FALSE(joystick.ButtonHeld("Switch")) << "a button left off the screen";
  EXPECT_EQ(feed.HeldButtons(), std::vector<std::string>{"Fire1"});
}

TEST_F(InputFeedTest, KeysThePlayerChoseHoldTheButtonsAndMoveFromTheNextFrame) {
  // The feed was given these options when it was built and looks the keys up as it feeds, so a new
  // binding needs no further call.
  ASSERT_TRUE(keys.Bind("Jump", "P"));
  ASSERT_TRUE(keys.Bind("MoveForward", "I"));
  feed.Key("Space", true);
  feed.Key("W", true);
  Frame();
  EXPECT_FALSE(joystick.ButtonHeld("Jump")) << "the old key no longer jumps";
  EXPECT_FLOAT_EQ(joystick.GetAxis("Vertical"), 0.0f);
  feed.Key("P", true);
  feed.Key("I", true);
  Frame();
  EXPECT_TRUE(joystick.ButtonHeld("Jump"));
  EXPECT_FLOAT_EQ(joystick.GetAxis("Vertical"), 1.0f);
  ASSERT_TRUE(keys.Bind("Boost", "B"));
  feed.Key("B", true);
  Frame();
  EXPECT_TRUE(input.ButtonHeld("Sprint")) << "sprint follows the boost key";
}

TEST_F(InputFeedTest, PointerMotionIsPerFrameAndLooksOnlyWhileDraggingTheView) {
  feed.PointerMoved({20.0f, 0.0f}, false, false);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 20.0f * InputFeed::kPointerScale);
  EXPECT_FLOAT_EQ(input.GetAxis("RotateX"), 0.0f) << "not held: no spin";
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse X"), 0.0f) << "not dragging the view";

  // Moves within a frame add up, but each goes only where its flags allow. Both are made with the
  // pointer held, so RotateY gets 10 + 10 = 20. Only the second drags the view, so the kit gets
  // just its 4 and 10.
  feed.PointerMoved({0.0f, 10.0f}, true, false);
  feed.PointerMoved({4.0f, 10.0f}, true, true);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("RotateY"), 20.0f * InputFeed::kPointerScale);
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse X"), 4.0f * InputFeed::kPointerScale);
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse Y"), 10.0f * InputFeed::kPointerScale);

  // A frame without a move must bring the axes back to 0, or the view would keep turning after the
  // pointer stops.
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 0.0f) << "no motion since: the axes rest";
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputFeedTest, LookKeysTurnTheViewAsFarAsAFullStickAndFollowTheirBinding) {
  feed.Key("Left", true);
  feed.Key("Up", true);
  Frame();
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse X"), -1.0f);
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse Y"), 1.0f);
  EXPECT_FLOAT_EQ(joystick.GetAxis("Horizontal"), 0.0f) << "the arrows look, they do not move";

  feed.Key("Up", false);
  feed.PointerMoved({4.0f, 0.0f}, true, true);
  Frame();
  // A look key counts as a full push of 1. The stronger of key and drag is taken and they are not
  // added up, so the drag to the right does not weaken the -1.
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse X"), -1.0f) << "the key beats a slight drag";
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse Y"), 0.0f);

  // Left is still held down at this point; it stops turning the view only because the binding has
  // moved to L.
  ASSERT_TRUE(keys.Bind("LookLeft", "L"));
  Frame();
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse X"), 0.0f) << "the old key no longer looks";
  feed.Key("L", true);
  Frame();
  EXPECT_FLOAT_EQ(joystick.GetAxis("Mouse X"), -1.0f);
}

// The on-screen controls show what is held by any means, as if a thumb held it.
struct LitCase {
  const char* name;
  std::vector<std::string> keys;
  ControllerState pad;
  glm::vec2 thumbStick;
  std::string thumbButton;
  // From here on, what the controls should show; the fields above are what is fed in.
  glm::vec2 stick;
  // Compared as a whole list, so the order matters too.
  std::vector<std::string> lit;
};

// Joins the feed fixture with the case values, so every case starts with a new feed and nothing
// held.
class InputFeedLights : public InputFeedTest, public ::testing::WithParamInterface<LitCase> {};

TEST_P(InputFeedLights, TheDrawnStickAndButtonsFollowEverySource) {
  const LitCase& c = GetParam();
  for (const std::string& key : c.keys) feed.Key(key, true);
  // The sources are all set before the one frame, so they compete within it.
  feed.SetController(c.pad);
  feed.SetThumbs(c.thumbStick, c.thumbButton);
  Frame();
  EXPECT_FLOAT_EQ(feed.Stick().x, c.stick.x);
  EXPECT_FLOAT_EQ(feed.Stick().y, c.stick.y);
  EXPECT_EQ(feed.HeldButtons(), c.lit);
}

ControllerState PadHolding(glm::vec2 move, std::set<std::string> buttons) {
  ControllerState pad;
  pad.move = move;
  pad.buttons = std::move(buttons);
  return pad;
}

// The last case shows that the sources are not added up: D gives 1 and the thumb -0.3, and the
// stick stands at 1, not 0.7. The name of each case becomes part of the test's name, so it must
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, InputFeedLights,
    ::testing::Values(
        LitCase{"Nothing", {}, {}, {0, 0}, "", {0, 0}, {}},
        LitCase{"W", {"W"}, {}, {0, 0}, "", {0, 1}, {}},
        LitCase{"ArrowsLookAndDoNotMove", {"Down", "Left"}, {}, {0, 0}, "", {0, 0}, {}},
        LitCase{"SpaceJumps", {"Space"}, {}, {0, 0}, "", {0, 0}, {"Jump"}},
        LitCase{"FireAndMissileKeys", {"J", "K"}, {}, {0, 0}, "", {0, 0}, {"Fire1", "Fire2"}},
        LitCase{
            "ControllerA", {}, PadHolding({0.4f, 0}, {"Jump"}), {0, 0}, "", {0.4f, 0}, {"Jump"}},
        LitCase{"ControllerBumper", {}, PadHolding({}, {"Fly"}), {0, 0}, "", {0, 0}, {"Fly"}},
        LitCase{"ThumbAndKey", {"Q"}, {}, {0, -0.5f}, "Fire1", {0, -0.5f}, {"Fire1", "Switch"}},
        LitCase{"KeyBeatsAWeakerThumb", {"D"}, {}, {-0.3f, 0}, "", {1, 0}, {}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(InputFeedTest, ALetGoKeyNoLongerLightsItsButton) {
  feed.Key("Space", true);
  Frame();
  feed.Key("Space", false);
  Frame();
  EXPECT_TRUE(feed.HeldButtons().empty());
}

// A hero with a gun and a rocket launcher, played off the touch path, fed by the window's input.
class DesktopFireTest : public game::HeroWeaponsTest {
 protected:
  DesktopFireTest() {
    // Turns the touch path off, so the hero's weapons listen to the engine's input that the feed
    // fills from keys and controller.
    game::GameManager::Instance().MobileController = false;
    engine::SceneObject& hero = world.CreateObject("hero");
    auto& controller = hero.Add<weapons::GroundWeaponController>();
    // The order matters: the first weapon is the current one at the start, and the missile key
    // moves on from there. Both launchers are members, so they exist before this constructor body
    // runs.
    controller.WeaponLists = {engine::Ref<weapons::GroundLauncher>(&gun),
                              engine::Ref<weapons::GroundLauncher>(&rockets)};
    hero.Add<game::GunHandleGround>();
  }
  // One frame: what was fed, then the world's frame, which latches it first.
  void Frame() {
    // Only the feeding is done here. The world's own frame latches the input, so latching it here
    // as well would use up a press before the hero sees it.
    feed.Feed();
    Frames(1);
  }

  weapons::GroundLauncher& gun = Launcher<weapons::GroundLauncher>("gun");
  weapons::GroundLauncher& rockets = Launcher<weapons::GroundLauncher>("rockets");
  game::PlayerOptions keys;
  InputFeed feed{input, joystick, keys};
};

TEST_F(DesktopFireTest, TheFireKeyAndTheControllerLaunchTheWeaponTheMissileKeyMadeCurrent) {
  Frame();
  feed.Key("K", true);  // held one frame: one switch, to the rockets
  Frame();
  feed.Key("K", false);
  feed.Key("J", true);
  Frame();
  EXPECT_EQ(Fired(rockets), 1);
  EXPECT_EQ(Fired(gun), 0);

  feed.Key("J", false);
  ControllerState pad;
  // The list holds two weapons, so a second switch comes round to the gun again.
  pad.buttons = {"Fire2"};
  feed.SetController(pad);
  Frame();  // back to the gun
  // The new set replaces the old one, so Fire2 is let go in the same step that presses Fire1 and
  // no further switch happens.
  pad.buttons = {"Fire1"};
  feed.SetController(pad);
  Frame();
  EXPECT_EQ(Fired(gun), 1);
  EXPECT_EQ(Fired(rockets), 1);
}

TEST(ThumbControls, APressOnTheStickDragsItAndAPressOnAButtonHoldsItUntilRelease) {
  ThumbControls thumbs;
  const glm::vec2 centre = render::OnScreenControls::kStickCentre;
  const float reach = render::OnScreenControls::kStickReach;
  // Press tells whether a control took the touch. Its second argument lists the buttons that are
  // hidden. The stick's value is the distance from its centre divided by its reach, so half the
  // reach gives 0.5.
  ASSERT_TRUE(thumbs.Press(centre + glm::vec2(reach * 0.5f, 0.0f), {}));
  EXPECT_FLOAT_EQ(thumbs.Stick().x, 0.5f);
  thumbs.Move(centre + glm::vec2(0.0f, reach * 3.0f));
  EXPECT_FLOAT_EQ(thumbs.Stick().y, 1.0f) << "past the rim: full deflection, no more";
  EXPECT_FLOAT_EQ(thumbs.Stick().x, 0.0f);
  thumbs.Release();
  EXPECT_EQ(thumbs.Stick(), glm::vec2(0.0f));

  const render::ControlButton& fire = render::OnScreenControls::Buttons().front();
  ASSERT_TRUE(thumbs.Press(fire.centre, {}));
  EXPECT_EQ(thumbs.HeldButton(), fire.button);
  // Three radii along both axes is well outside the button. What is held was settled by the press,
  // so the move neither drops the button nor starts the stick.
  thumbs.Move(fire.centre + glm::vec2(fire.radius * 3.0f));
  EXPECT_EQ(thumbs.HeldButton(), fire.button) << "a sliding thumb keeps the button";
  EXPECT_EQ(thumbs.Stick(), glm::vec2(0.0f));
  thumbs.Release();
  EXPECT_EQ(thumbs.HeldButton(), "");

  EXPECT_FALSE(thumbs.Press({640.0f, 600.0f}, {})) << "open picture: not the controls";
  EXPECT_FALSE(thumbs.Press(fire.centre, {fire.button})) << "a hidden button is not there";
  EXPECT_EQ(thumbs.HeldButton(), "");
}

TEST(OnScreenControls, ButtonsDoNotOverlapEachOtherOrTheStickAndEachHasAKey) {
  const auto buttons = render::OnScreenControls::Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_NE(game::PlayerOptions{}.KeyOf(buttons[i].button), "")
        << buttons[i].label << ": a key the player may choose holds it";
    EXPECT_FALSE(render::OnScreenControls::OnStick(buttons[i].centre)) << buttons[i].label;
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      // Two circles stay apart when their centres are further from each other than both radii
      // together.
      EXPECT_GT(glm::distance(buttons[i].centre, buttons[j].centre),
                buttons[i].radius + buttons[j].radius)
          << buttons[i].label << " and " << buttons[j].label;
    }
  }
}

// The top banner and the bottom-left banner can both be up while the player plays.
TEST(OnScreenControls, NoControlLiesUnderABanner) {
  const ui::Rect banners[] = {
      render::AdsLayout::Banner(ads_sdk::BannerPlace::Top, ads_sdk::BannerSize::Standard),
      render::AdsLayout::Banner(ads_sdk::BannerPlace::BottomLeft,
                                ads_sdk::BannerSize::MediumRectangle)};
  const auto clear = [&](glm::vec2 centre, float radius) {
    for (const ui::Rect& banner : banners) {
      // Clamping gives the point of the banner closest to the control. For a banner from (0, 0) to
      // (300, 250) and a centre at (340, 100) that is (300, 100), 40 away, so a radius of 40
      // already counts as touching. A centre inside the banner is its own nearest point, at
      // distance 0.
      const glm::vec2 nearest = glm::clamp(centre, banner.min, banner.max);
      if (glm::distance(nearest, centre) <= radius) return false;
    }
    return true;
  };
  // The stick is checked with the radius in which it can be grabbed.
  EXPECT_TRUE(clear(render::OnScreenControls::kStickCentre, render::OnScreenControls::kStickGrab));
  for (const render::ControlButton& button : render::OnScreenControls::Buttons()) {
    EXPECT_TRUE(clear(button.centre, button.radius)) << button.label;
  }
}

// An empty name stands for a key that the engine has no name for.
struct KeyCase {
  SDL_Scancode key;
  const char* name;
};

class KeyNamesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNamesTest, AreTheEngineNames) {
  EXPECT_EQ(KeyName(GetParam().key), GetParam().name);
  // Skips the lookup for an empty name, which is not a key to be known.
  if (*GetParam().name) {
    EXPECT_TRUE(input::Input::IsKnownKey(GetParam().name));
  }
}

// Tests are named by scancode because names must differ and not be empty: Escape appears twice,
// and Caps Lock has no name.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyNamesTest,
    ::testing::Values(KeyCase{SDL_SCANCODE_A, "A"}, KeyCase{SDL_SCANCODE_Z, "Z"},
                      KeyCase{SDL_SCANCODE_1, "1"}, KeyCase{SDL_SCANCODE_0, "0"},
                      KeyCase{SDL_SCANCODE_F12, "F12"}, KeyCase{SDL_SCANCODE_ESCAPE, "Escape"},
                      KeyCase{SDL_SCANCODE_AC_BACK, "Escape"},
                      KeyCase{SDL_SCANCODE_LSHIFT, "LeftShift"},
                      KeyCase{SDL_SCANCODE_KP_ENTER, "Return"}, KeyCase{SDL_SCANCODE_CAPSLOCK, ""}),
    [](const auto& param) { return "Scancode" + std::to_string(param.param.key); });

// The ads share one unit, so it is the name that sets one appearance apart from the next.
ads_sdk::StandInSdk::ScreenAd Ad(const char* name, ads_sdk::Format format) {
  return {"ads", name, "ads-test/unit", format};
}

TEST(RewardCountdown, RunsFromEachRewardedAdsAppearanceAndPaysNothingForOtherFormats) {
  RewardCountdown countdown;
  countdown.Follow(Ad("rewarded#1", ads_sdk::Format::Rewarded), 10.0);
  EXPECT_TRUE(countdown.Rewarded());
  // Started at 10 and asked at 12, so 2 seconds are gone.
  EXPECT_DOUBLE_EQ(countdown.Left(12.0), RewardCountdown::kSeconds - 2.0);
  EXPECT_FALSE(countdown.Earned(12.0));
  countdown.Follow(Ad("rewarded#1", ads_sdk::Format::Rewarded), 13.0);  // still the same ad
  // Counted from 10, when the ad appeared. Had the second Follow at 13 started the countdown
  // again, the reward would still be 3 seconds away.
  EXPECT_TRUE(countdown.Earned(10.0 + RewardCountdown::kSeconds));

  countdown.Follow(Ad("rewarded#2", ads_sdk::Format::Rewarded), 20.0);
  // The countdown goes by the ad's name, so a second rewarded ad gets the full time even though
  // the first was already earned.
  EXPECT_DOUBLE_EQ(countdown.Left(20.0), RewardCountdown::kSeconds) << "a new ad starts again";

  // The rewarded interstitial's reward never reaches the game: nothing to wait for.
  for (ads_sdk::Format format :
       {ads_sdk::Format::RewardedInterstitial, ads_sdk::Format::Interstitial}) {
    countdown.Follow(Ad("full-screen#3", format), 30.0);
    EXPECT_FALSE(countdown.Rewarded()) << ads_sdk::FormatWord(format);
    EXPECT_DOUBLE_EQ(countdown.Left(30.0), 0.0) << ads_sdk::FormatWord(format);
    // No ad on the screen ends the appearance, so the next round begins afresh although it uses
    // the same name.
    countdown.Follow(std::nullopt, 31.0);
  }
  EXPECT_FALSE(countdown.Rewarded());
}

}  // namespace
}  // namespace app
