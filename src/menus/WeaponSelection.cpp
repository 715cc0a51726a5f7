/*
 * Shows one gun at a time by switching parallel lists of scene objects that share an index. The
 * first frame prepares the stored gun count, the locks and the timed hint; after that the buttons
 * drive the view, and OnFrame handles orientation and the back key.
 */
#include "menus/WeaponSelection.h"

#include "core/ProgressStore.h"
#include "menus/GunFinish.h"
#include "menus/MenuSteps.h"
#include "platform/device/Device.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(WeaponSelection);

void WeaponSelection::OnFirstFrame() {
  engine::World& world = GetWorld();
  StartMenuScreen(world);
  engine::SceneObject* clickSound = world.Find("ClickSound");
  click = clickSound ? clickSound->Get<audio::AudioSource>() : nullptr;
  if (!click) world.LogError("the scene has no object \"ClickSound\" with an audio source");
  // A stored 0 marks a first visit. The 2 is written before OpenLocksBelow reads the count through
  // GetWeapon.
  if (ProgressStore::GetWeapon() == 0) ProgressStore::SetWeapon(kFirstVisitGuns);
  OpenLocksBelow(locks, &ProgressStore::GetWeapon);
  KeepScreenAwake(world);
  ShowHint();
  CallAfter("HideHint", kHintSeconds);
}

void WeaponSelection::OnFrame() {
  engine::World& world = GetWorld();
  // Requested every frame, so a change made elsewhere does not last.
  if (auto* device = world.Service<device::Device>()) {
    device->SetOrientation(device::ScreenOrientation::LandscapeLeft);
  }
  if (BackKeyHeld(world)) BtnBack();
}

// Gun 0 gives way to the hint; HideHint, called by name after 3.5 s, swaps them back.
void WeaponSelection::ShowHint() {
  SetActiveAt(guns, 0, false);
  hint->SetActive(true);
}

void WeaponSelection::HideHint() {
  SetActiveAt(guns, 0, true);
  hint->SetActive(false);
}

void WeaponSelection::ChooseWeapon(int index) {
  if (index < 0 || static_cast<size_t>(index) >= guns.size()) {
    GetWorld().LogError("WeaponSelection.ChooseWeapon: there is no gun " + std::to_string(index));
    return;
  }
  click->Play();
  // Everything is switched off first, so the previous choice need not be remembered.
  SetAllActive(guns, false);
  SetAllActive(texturesObjects, false);
  SetAllActive(outlines, false);
  SetActiveAt(guns, index, true);
  SetActiveAt(texturesObjects, index, true);
  SetActiveAt(outlines, index, true);
}

// Every gun on show wears texture set `index`, its magazine too where it has a finish of its own.
void WeaponSelection::ChooseWeaponTexture(int index) {
  click->Play();
  for (const engine::ObjectRef& gun : guns) {
    // Being active is what marks a gun as on show; no chosen index is stored.
    if (!gun || !gun->ActiveInHierarchy()) continue;
    for (GunFinish* finish : gun->GetAllInChildren<GunFinish>()) finish->Apply(index);
  }
}

void WeaponSelection::WeaponEquiped() {}

void WeaponSelection::BtnBack() {
  click->Play();
  GetWorld().LoadScene("0_MainMenu");
}

void WeaponSelection::BtnSelect() {
  click->Play();
}

}  // namespace game
