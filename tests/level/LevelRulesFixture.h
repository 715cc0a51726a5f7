#pragma once

// A level as the win rules, the timer and the health bars see it: the gameplay screen with its
// overlay and popups, the weapon HUD switch with one ground and one flight launcher, the level's
// controller holding the hero, and a fresh stored-settings file behind the progress store. The
// screen and the controller are switched off, so only their creation runs: the time scale and the
// level set-up stay out of these tests, and LevelWin and LevelFail run only when called.

#include <memory>
#include <string>
#include <vector>

#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "core/ProgressStore.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"
#include "level/ModeLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/kits/Kits.h"
#include "platform/settings/StoredSettings.h"
#include "platform/settings/TestFiles.h"
#include "platform/ui/Canvas.h"
#include "platform/weapons/Launcher.h"

namespace game {

class LevelRulesTest : public engine::WorldTest {
 protected:
  LevelRulesTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
    GameManager::ResetInstanceForTests();
    store = settings::StoredSettings::Open(
        scratch.Path() / "settings.sqlite",
        [this](std::string_view line) { errors.emplace_back(line); });
    ProgressStore::UseStore(store.get());
    MakeScreen();
    MakeHud();
    // Made while the session's mode is the code default (water), so no set-up runs on creation.
    engine::SceneObject& levelObject = world.CreateObject("Game_Controller");
    levelObject.SetActive(false);
    level = &levelObject.Add<Game_Controller>();
    level->SetEnabled(false);
    levelObject.SetActive(true);
    hero.SetTag("Player");
    level->Player = hero;
    Frames(1);  // the HUD switch publishes itself on its first frame
  }
  ~LevelRulesTest() override { ProgressStore::UseStore(nullptr); }

  static GameManager& Session() { return GameManager::Instance(); }
  // Plays `level` of `mode`, as the level selection leaves it.
  static void Play(int mode, int level) {
    Session().Mode = mode;
    SetCurrentLevel(mode, level);
  }
  bool HudShown() const { return gun->ShowCrosshair; }
  bool FlightHudShown() const { return jetGun->ShowCrosshair; }
  bool OverlayUp() const { return overlay.ActiveSelf(); }

  test::ScratchDir scratch;
  std::unique_ptr<settings::StoredSettings> store;
  engine::SceneObject& overlay = world.CreateObject("ZeroAlphaImage");
  engine::SceneObject& hero = world.CreateObject("Hero");
  GamePlayScript* screen = nullptr;
  Game_Controller* level = nullptr;
  weapons::GroundLauncher* gun = nullptr;
  weapons::FlightLauncher* jetGun = nullptr;

 private:
  void MakeScreen() {
    world.CreateObject("AudioSource").Add<audio::AudioSource>();
    overlay.SetActive(false);
    engine::SceneObject& object = world.CreateObject("GamePlayScript");
    object.SetActive(false);
    screen = &object.Add<GamePlayScript>();
    screen->SetEnabled(false);
    screen->ZeroAlphaImage = overlay;
    for (int i = 0; i < 6; ++i) {
      engine::SceneObject& popup = world.CreateObject("popup" + std::to_string(i));
      popup.SetActive(false);
      screen->popups.emplace_back(popup);
    }
    engine::SceneObject& canvas = world.CreateObject("canvas");
    canvas.Add<ui::Canvas>().SetEnabled(false);
    screen->canvas = canvas;
    for (engine::ObjectRef* panel :
         {&screen->map, &screen->loading, &screen->loadingAd, &screen->storyPopup, &screen->pause,
          &screen->health, &screen->controllsCanvas}) {
      *panel = world.CreateObject("panel");
    }
    screen->controllsCanvas->Add<ui::Canvas>();
    screen->click = &world.CreateObject("ClickSound").Add<audio::AudioSource>();
    object.SetActive(true);
  }
  void MakeHud() {
    auto& hud = world.CreateObject("WeaponsHandler").Add<WeaponsHandler>();
    gun = &world.CreateObject("gun").Add<weapons::GroundLauncher>();
    jetGun = &world.CreateObject("jetGun").Add<weapons::FlightLauncher>();
    hud.weapons = {gun};
    hud.weaponsP = {jetGun};
  }
};

}  // namespace game
