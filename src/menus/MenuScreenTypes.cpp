/*
 * Ties text names to the fields and methods of the four menu screens. Each screen is added to the
 * registry under its class name, and the chained calls then pair a string with a member pointer,
 * so that whatever knows just the name can reach the member. The strings are a contract of their
 * own: renaming a C++ member does not change its string, and changing a string cuts off whatever
 * still uses the old one.
 */
#include "menus/MenuScreenTypes.h"

#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/ModeSelection.h"
#include "menus/WeaponSelection.h"

namespace game {

// One function, the screens' friend: it binds their private methods for delayed calls.
void RegisterMenuScreenTypes(engine::TypeRegistry& registry) {
  // StartLogoAnim, LoadBanner and SetFade are private in the class and are reached from outside by
  // these names. MainMenu's first frame schedules "StartLogoAnim" by that string, so the two
  // spellings must stay the same. "Dailog" is likewise the name to use, letter for letter.
  registry.Add<MainMenu>("MainMenu")
      .Field("Dailog", &MainMenu::Dailog)
      .Field("policy", &MainMenu::policy)
      .Field("logo", &MainMenu::logo)
      .Field("consent", &MainMenu::consent)
      .Field("click", &MainMenu::click, "AudioSource")
      .Field("privacyPolicyAddress", &MainMenu::privacyPolicyAddress)
      .Method("BtnPlay", &MainMenu::BtnPlay)
      .Method("BtnPrivacyPolicy", &MainMenu::BtnPrivacyPolicy)
      .Method("BtnYes", &MainMenu::BtnYes)
      .Method("BtnNo", &MainMenu::BtnNo)
      .Method("BtnSiteLink", &MainMenu::BtnSiteLink)
      .Method("RateUs", &MainMenu::RateUs)
      .Method("BtnAccept", &MainMenu::BtnAccept)
      .Method("BtnDecline", &MainMenu::BtnDecline)
      .Method("BtnNothanks", &MainMenu::BtnNothanks)
      .Method("BtnAgree", &MainMenu::BtnAgree)
      .Method("StartLogoAnim", &MainMenu::StartLogoAnim)
      .Method("LoadBanner", &MainMenu::LoadBanner)
      .Method("SetFade", &MainMenu::SetFade);
  // Several names here, such as "loadingMenu", "Filling" and "SetFade", also occur in the level
  // selection. They are bound to this class's own members, so a change to one screen's entry does
  // not reach the other's.
  registry.Add<ModeSelection>("ModeSelection")
      .Field("lights", &ModeSelection::lights)
      .Field("outlines", &ModeSelection::outlines)
      .Field("loadingMenu", &ModeSelection::loadingMenu)
      .Field("Filling", &ModeSelection::Filling)
      .Field("bossLock", &ModeSelection::bossLock)
      .Field("bossOutline", &ModeSelection::bossOutline)
      .Field("loadingAd", &ModeSelection::loadingAd)
      .Field("FillingAd", &ModeSelection::FillingAd)
      .Field("click", &ModeSelection::click, "AudioSource")
      .Method("BtnMode", &ModeSelection::BtnMode)
      .Method("BtnSelect", &ModeSelection::BtnSelect)
      .Method("BtnBack", &ModeSelection::BtnBack)
      .Method("SetFade", &ModeSelection::SetFade);
  // The lock and outline lists come in pairs, one pair for each of modes 1 to 3, and
  // LevelSelection picks the pair by mode. Crossing two of these bindings would still compile, as
  // the lists share one type, but would open or outline the wrong mode's levels. The member bar
  // has no entry because LoadRoutine fills it at run time.
  registry.Add<LevelSelection>("LevelSelection")
      .Field("modes", &LevelSelection::modes)
      .Field("locksM1", &LevelSelection::locksM1)
      .Field("outlinesM1", &LevelSelection::outlinesM1)
      .Field("locksM2", &LevelSelection::locksM2)
      .Field("outlinesM2", &LevelSelection::outlinesM2)
      .Field("locksM3", &LevelSelection::locksM3)
      .Field("outlinesM3", &LevelSelection::outlinesM3)
      .Field("loadingMenu", &LevelSelection::loadingMenu)
      .Field("Filling", &LevelSelection::Filling)
      .Field("loadingAd", &LevelSelection::loadingAd)
      .Field("FillingAd", &LevelSelection::FillingAd)
      .Field("click", &LevelSelection::click, "AudioSource")
      .Method("BtnLevel", &LevelSelection::BtnLevel)
      .Method("BtnStart", &LevelSelection::BtnStart)
      .Method("BtnBack", &LevelSelection::BtnBack)
      .Method("SetFade", &LevelSelection::SetFade);
  // "equiped" and "ak47Magzine" are spelled as the members are, and a lookup has to use the same
  // letters. As above, click is the one field given a third argument, the name of the component
  // type it refers to.
  registry.Add<WeaponSelection>("WeaponSelection")
      .Field("guns", &WeaponSelection::guns)
      .Field("locks", &WeaponSelection::locks)
      .Field("outlines", &WeaponSelection::outlines)
      .Field("equiped", &WeaponSelection::equiped)
      .Field("texturesObjects", &WeaponSelection::texturesObjects)
      .Field("loading", &WeaponSelection::loading)
      .Field("nextButton", &WeaponSelection::nextButton)
      .Field("hint", &WeaponSelection::hint)
      .Field("click", &WeaponSelection::click, "AudioSource")
      .Field("gunsMat", &WeaponSelection::gunsMat)
      .Field("pistol", &WeaponSelection::pistol)
      .Field("smg", &WeaponSelection::smg)
      .Field("revolver", &WeaponSelection::revolver)
      .Field("shotgun", &WeaponSelection::shotgun)
      .Field("assaultrifle", &WeaponSelection::assaultrifle)
      .Field("ak47", &WeaponSelection::ak47)
      .Field("ak47Magzine", &WeaponSelection::ak47Magzine)
      .Method("ChooseWeapon", &WeaponSelection::ChooseWeapon)
      .Method("ChooseWeaponTexture", &WeaponSelection::ChooseWeaponTexture)
      .Method("WeaponEquiped", &WeaponSelection::WeaponEquiped)
      .Method("BtnBack", &WeaponSelection::BtnBack)
      .Method("BtnSelect", &WeaponSelection::BtnSelect)
      .Method("HideHint", &WeaponSelection::HideHint);
}

}  // namespace game
