// A land level's screens drawn offscreen from the real scene files, reached from the menus as a
// player would (so the ads are up), and checked against what the level scene lays out (see
// ScreenPictures.h): the story panel, play with the HUD, the win popup and the fail popup. The
// 3D scene under the UI is left out of the checks.

#include "ScreenPictures.h"

#include <SDL2/SDL_events.h>

#include <glm/geometric.hpp>

#include "platform/graphics/Camera.h"
#include "platform/ui/RectLayout.h"
#include "render/CameraView.h"

namespace app {
namespace {

class LevelPictures : public ScreenPictures {
 protected:
  // Land level 1, its story panel up.
  void StartLandLevel() {
    Start("0_MainMenu", {{"Policy", 1}});
    Run("wait 2\ntap Play\nwait 1\ntap Land\ntap Select\nwait 6.5\ntap Level1\ntap Start\n"
        "wait 6.5\nexpect scene Land\nexpect active Popups/Story\n");
  }

  static std::string KillTargets(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) {
      lines += "send Levels/Level1/Target" + std::to_string(i) + " ApplyDamage 1000\n";
    }
    return lines;
  }

  void Key(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    events_->Handle(event);
  }

  // Each crosshair and lock-on box of the last picture lies inside it and clear of the banners.
  void ExpectWeaponHudClearOfAds() {
    const render::WeaponHud& hud = renderer_->Weapons();
    std::vector<ui::Rect> marks;
    for (const glm::vec2 at : hud.crosshairs) marks.push_back({at - 20.0f, at + 20.0f});
    for (const render::LockMarker& lock : hud.locks) {
      marks.push_back({lock.centre - 70.0f, lock.centre + 80.0f});
    }
    const ui::Rect picture{glm::vec2(0.0f), glm::vec2(kPicture)};
    for (const ui::Rect& mark : marks) {
      // Picture pixels run down from the top; the banners' rects up from the bottom.
      const ui::Rect onCanvas{{mark.min.x, kPicture.y - mark.max.y},
                              {mark.max.x, kPicture.y - mark.min.y}};
      EXPECT_TRUE(picture.Contains(onCanvas.min) && picture.Contains(onCanvas.max))
          << "a weapon mark at " << mark.min.x << ", " << mark.min.y << " leaves the picture";
      for (const Overlay& ad : AdsAndControls()) {
        if (ad.what.find("on-screen") != std::string::npos) continue;
        EXPECT_FALSE(Overlap(onCanvas, ad.rect)) << "a weapon mark lies under " << ad.what;
      }
    }
  }

  // The popup under `root`: its panel and buttons where the scene lays them out, its texts in
  // their boxes, nothing of it under an ad or an on-screen control.
  void ExpectPopup(const std::string& root, const std::vector<std::string>& buttons) {
    const auto checked = ExpectShowsTheLayout();
    EXPECT_TRUE(Has(checked, "Panel"));
    for (const std::string& button : buttons) {
      EXPECT_TRUE(Has(checked, button)) << button;
      const engine::SceneObject* object = World().Find(root + "/" + button);
      ASSERT_TRUE(object) << button;
      EXPECT_EQ(ui::TouchTarget(World(), ui::RectOf(*object).Center()), object)
          << button << " takes a touch at its centre";
    }
    const auto texts = ExpectTextsInTheirBoxes(root);
    EXPECT_EQ(texts.size(), buttons.size() + 2) << "a title, a body and a label per button";
    ExpectClearOfAdsAndControls(root);
  }
};

TEST_F(LevelPictures, TheStoryPanel) {
  StartLandLevel();
  Draw("land_story");
  ExpectPopup("Popups/Story", {"OK"});
}

TEST_F(LevelPictures, PlayWithTheHud) {
  StartLandLevel();
  Run("tap Popups/Story/OK\n" + KillTargets(2) + "send Player ApplyDamage 100\nwait 1\n" +
      "expect active HUD/Map\n");
  Draw("land_play");
  const auto checked = ExpectShowsTheLayout();
  for (const char* name : {"Pause", "Health", "Filling", "KillsBack", "TimerBack"}) {
    EXPECT_TRUE(Has(checked, name)) << name;
  }
  EXPECT_EQ(World().Find("HUD/Kills")->Get<ui::Text>()->text, "2 / 8");
  const auto texts = ExpectTextsInTheirBoxes("HUD");
  for (const char* name : {"Kills", "Timer", "Label", "Caption"}) {
    EXPECT_TRUE(Has(texts, name)) << name;
  }
  ExpectClearOfAdsAndControls("HUD");
  // The minimap puts the hero at its centre, in green.
  const glm::vec2 map = ui::RectOf(*World().Find("HUD/Map")).Center();
  EXPECT_TRUE(Matches(At(map), glm::vec3(0.2f, 0.95f, 0.3f))) << "the hero's dot";
  // The gun's crosshair and the missile's lock on the nearest target.
  EXPECT_EQ(renderer_->Weapons().crosshairs.size(), 1u);
  EXPECT_EQ(renderer_->Weapons().locks.size(), 1u);
  ExpectWeaponHudClearOfAds();
  EXPECT_EQ(events_->Extras(0.0f).controls.hidden, std::vector<std::string>{"Fly"});
}

// Keys light the on-screen controls as thumbs would: W pushes the knob up, Space lights JUMP.
TEST_F(LevelPictures, PlayWithKeysHeld) {
  StartLandLevel();
  Run("tap Popups/Story/OK\nwait 0.5\n");
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_SPACE, true);
  Run("frames 2\n");
  Draw("land_keys");
  const render::ControlsView controls = events_->Extras(0.0f).controls;
  EXPECT_EQ(controls.stick, glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(controls.held, std::vector<std::string>{"Jump"});
  const glm::vec2 knob = render::OnScreenControls::kStickCentre +
                         glm::vec2(0.0f, render::OnScreenControls::kStickReach);
  const render::Picture::Texel onKnob = At(knob);
  EXPECT_GT(std::min({onKnob.r, onKnob.g, onKnob.b}), 170) << "the knob, pushed up";
  const auto jump = std::find_if(render::OnScreenControls::Buttons().begin(),
                                 render::OnScreenControls::Buttons().end(),
                                 [](const auto& b) { return std::string(b.button) == "Jump"; });
  const render::Picture::Texel lit = At(jump->centre + glm::vec2(jump->radius * 0.6f, 0.0f));
  EXPECT_GT(lit.r, 200);
  EXPECT_LT(lit.b, 120) << "the held amber";
  Key(SDL_SCANCODE_W, false);
  Key(SDL_SCANCODE_SPACE, false);
  Run("frames 2\n");
  EXPECT_EQ(events_->Extras(0.0f).controls.stick, glm::vec2(0.0f));
  EXPECT_TRUE(events_->Extras(0.0f).controls.held.empty());
}

// SWITCH plays the bike's cut-scene through its own camera with the play HUD away, then the
// bike rides with its gun's crosshair and no jump button.
TEST_F(LevelPictures, TheMotorbikeAndItsCutScene) {
  StartLandLevel();
  Run("tap Popups/Story/OK\nwait 0.5\nbutton Switch down\nframes 1\nbutton Switch up\n"
      "wait 2.7\nexpect active HeroToBike\nexpect inactive HUD/Map\n");
  Draw("land_bike_change");
  EXPECT_FALSE(events_->Extras(0.0f).controls.shown) << "no controls while it plays";
  EXPECT_TRUE(renderer_->Weapons().crosshairs.empty());
  Run("wait 2\nexpect inactive HeroToBike\nexpect active HUD/Map\n"
      "axis Vertical 1\nwait 1.2\n");
  Draw("land_bike");
  EXPECT_EQ(events_->Extras(0.0f).controls.hidden, (std::vector<std::string>{"Fly", "Jump"}));
  // The hand-over turns on the crosshair of every listed launcher: the bike's gun and missile.
  EXPECT_EQ(renderer_->Weapons().crosshairs.size(), 2u);
  ExpectWeaponHudClearOfAds();
  ExpectClearOfAdsAndControls("HUD");
  Run("axis Vertical 0\n");
}

// The air hero has the fly button and no bike switch; in flight neither fly nor jump.
TEST_F(LevelPictures, AirPlayAndFlight) {
  Start("0_MainMenu", {{"Policy", 1}});
  Run("wait 2\ntap Play\nwait 1\ntap Air\ntap Select\nwait 6.5\ntap Level1\ntap Start\n"
      "wait 6.5\nexpect scene Air\ntap Popups/Story/OK\nwait 0.5\nexpect active HUD/Fly\n");
  Draw("air_play");
  EXPECT_EQ(events_->Extras(0.0f).controls.hidden, std::vector<std::string>{"Switch"});
  ExpectClearOfAdsAndControls("HUD");
  Run("button Fly down\nframes 1\nbutton Fly up\nframes 1\nwait 14.9\n"
      "expect active HUD/Map\nexpect state isFly true\n"
      // In flight the hero keeps going through the assembly: back behind the drones for the
      // picture.
      "place Player 0 7 -130\nwait 1\n");
  Draw("air_flight");
  EXPECT_EQ(events_->Extras(0.0f).controls.hidden,
            (std::vector<std::string>{"Fly", "Switch", "Jump"}));
  EXPECT_FALSE(renderer_->Weapons().crosshairs.empty()) << "the flight guns' crosshairs";
  ExpectWeaponHudClearOfAds();
}

// The water hero out on the harbour after his assembly, seen over his left shoulder: the whole
// of him in the picture, clear of the stick, the buttons and the banners; his controls without
// FLY and SWITCH, and the crosshairs of the gun and the missile, which the assembly's hand-over
// turns on.
TEST_F(LevelPictures, WaterPlayOnTheBoard) {
  Start("0_MainMenu", {{"Policy", 1}});
  Run("wait 2\ntap Play\nwait 1\ntap Water\ntap Select\nwait 6.5\ntap Level1\ntap Start\n"
      "wait 6.5\nexpect scene Water\ntap Popups/Story/OK\nwait 7\n");
  // The assembly is in view, with no controls over it until it hands over.
  Draw("water_assembly");
  EXPECT_FALSE(events_->Extras(0.0f).controls.shown);
  EXPECT_EQ(renderer_->Weapons().crosshairs.size(), 0u);
  Run("wait 8\nexpect active HUD/Map\nplace Player -100 0 6\nwait 1\n"
      "expect state gameover false\n");
  Draw("water_play");
  EXPECT_TRUE(events_->Extras(0.0f).controls.shown);
  EXPECT_EQ(events_->Extras(0.0f).controls.hidden, (std::vector<std::string>{"Fly", "Switch"}));
  EXPECT_EQ(renderer_->Weapons().crosshairs.size(), 2u);
  ExpectWeaponHudClearOfAds();

  const engine::SceneObject* hero = World().Find("Player");
  const auto* camera = World().Find("Main Camera")->Get<graphics::Camera>();
  ASSERT_TRUE(hero && camera);
  const render::CameraView view =
      render::ViewThrough(*camera, static_cast<float>(kPicture.x) / static_cast<float>(kPicture.y));
  // The picture's pixels run down from the top; the canvas's units up from the bottom.
  const auto onCanvas = [&](glm::vec3 point) {
    const glm::vec4 clip = view.ViewProjection() * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return (ndc + 1.0f) * 0.5f * glm::vec2(kPicture);
  };
  const glm::vec3 feet = hero->GetTransform().Position();
  const glm::vec3 side = hero->GetTransform().Right() * 0.45f;
  ui::Rect figure{glm::vec2(kPicture), glm::vec2(0.0f)};
  for (const glm::vec3 corner : {feet - side, feet + side, feet - side + glm::vec3(0, 1.8f, 0),
                                 feet + side + glm::vec3(0, 1.8f, 0)}) {
    const glm::vec2 at = onCanvas(corner);
    figure = {glm::min(figure.min, at), glm::max(figure.max, at)};
  }
  const ui::Rect picture{glm::vec2(0.0f), glm::vec2(kPicture)};
  EXPECT_TRUE(picture.Contains(figure.min) && picture.Contains(figure.max));
  EXPECT_GT(figure.max.y - figure.min.y, 100.0f) << "big enough to see him ride";
  for (const Overlay& over : AdsAndControls()) {
    EXPECT_FALSE(Overlap(figure, over.rect)) << "the hero lies under " << over.what;
  }
}

TEST_F(LevelPictures, TheWinPopup) {
  StartLandLevel();
  Run("tap Popups/Story/OK\n" + KillTargets(8) +
      "wait 3.1\nexpect active EndCanvas/Won\nexpect ad none\nexpect banner top visible\n");
  Draw("land_won");
  ExpectPopup("EndCanvas/Won", {"Menu", "Replay", "Next"});
}

TEST_F(LevelPictures, TheFailPopup) {
  StartLandLevel();
  Run("tap Popups/Story/OK\nwait 1\nsend Player ApplyDamage 1000\nwait 2.1\n"
      "expect active EndCanvas/Failed\nexpect ad none\n");
  Draw("land_failed");
  ExpectPopup("EndCanvas/Failed", {"Menu", "Replay"});
}

}  // namespace
}  // namespace app
