#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// A showroom of the player's guns: opens the locks of as many guns as the stored "weapon" allows
// (two on the first visit), shows a hint for 3.5 s, lets the player view any gun with its outline
// and texture panel, holds the device in landscape-left and returns to "0_MainMenu" on back.
// A texture button dresses the gun on show in that texture set (its GunFinish); the select and
// equip buttons settle no choice.
class WeaponSelection : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> guns;             // the gun models, index 0 first
  std::vector<engine::ObjectRef> locks;            // lock of each gun, same index
  std::vector<engine::ObjectRef> outlines;         // highlight of each gun, same index
  std::vector<engine::ObjectRef> equiped;          // equipped marker of each gun; left alone
  std::vector<engine::ObjectRef> texturesObjects;  // texture-choice panel of each gun
  engine::ObjectRef loading;                       // a loading panel; left alone
  engine::ObjectRef nextButton;                    // left alone
  engine::ObjectRef hint;                          // shown when the screen opens
  engine::Ref<audio::AudioSource> click;  // replaced at the start by the one of "ClickSound"
  // The guns' materials and texture sets, by name; each gun's GunFinish holds how it wears them.
  std::vector<std::string> gunsMat;
  std::vector<std::string> pistol;
  std::vector<std::string> smg;
  std::vector<std::string> revolver;
  std::vector<std::string> shotgun;
  std::vector<std::string> assaultrifle;
  std::vector<std::string> ak47;
  std::vector<std::string> ak47Magzine;

  static constexpr int kFirstVisitGuns = 2;
  static constexpr float kHintSeconds = 3.5f;  // of game time

  void OnFirstFrame() override;
  void OnFrame() override;

  // Shows gun `index` (0-based) with its texture panel and outline, locked or not. An index with
  // no gun is refused with an error line.
  void ChooseWeapon(int index);
  void ChooseWeaponTexture(int index);
  void WeaponEquiped();
  void BtnBack();
  void BtnSelect();

  ENGINE_DESCRIBE(WeaponSelection) {
    ENGINE_FIELD(guns);
    ENGINE_FIELD(locks);
    ENGINE_FIELD(outlines);
    ENGINE_FIELD(equiped);
    ENGINE_FIELD(texturesObjects);
    ENGINE_FIELD(loading);
    ENGINE_FIELD(nextButton);
    ENGINE_FIELD(hint);
    ENGINE_FIELD(click);
    ENGINE_FIELD(gunsMat);
    ENGINE_FIELD(pistol);
    ENGINE_FIELD(smg);
    ENGINE_FIELD(revolver);
    ENGINE_FIELD(shotgun);
    ENGINE_FIELD(assaultrifle);
    ENGINE_FIELD(ak47);
    ENGINE_FIELD(ak47Magzine);
    ENGINE_METHOD(ChooseWeapon);
    ENGINE_METHOD(ChooseWeaponTexture);
    ENGINE_METHOD(WeaponEquiped);
    ENGINE_METHOD(BtnBack);
    ENGINE_METHOD(BtnSelect);
    ENGINE_METHOD(HideHint);
  }

 private:
  void ShowHint();
  void HideHint();
};

}  // namespace game
