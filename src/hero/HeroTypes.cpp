/*
 * Ties text names to members of four weapon behaviours, so that scene data can fill the fields and
 * calls by name can reach the HUD methods. The strings are the contract: a C++ member can be
 * renamed freely, but a changed string no longer matches whatever refers to it.
 */
#include "hero/HeroTypes.h"

#include "hero/GunHandle.h"
#include "hero/ReloadingMissile.h"
#include "hero/WeaponsHandler.h"

namespace game {

void RegisterHeroTypes(engine::TypeRegistry& registry) {
  registry.Add<WeaponsHandler>("WeaponsHandler")
      .Field("weapons", &WeaponsHandler::weapons, "GroundLauncher")
      .Field("weaponsP", &WeaponsHandler::weaponsP, "FlightLauncher")
      .Method("ShowHUD", &WeaponsHandler::ShowHUD)
      .Method("HideHUD", &WeaponsHandler::HideHUD)
      .Method("ShowHUDP", &WeaponsHandler::ShowHUDP)
      .Method("HideHUDP", &WeaponsHandler::HideHUDP);
  registry.Add<GunHandlePlane>("GunHandlePlane")
      .Field("weapon", &GunHandlePlane::weapon, "FlightWeaponController");
  registry.Add<GunHandleGround>("GunHandleGround")
      .Field("weapon", &GunHandleGround::weapon, "GroundWeaponController");
  registry.Add<ReloadingMissile>("ReloadingMissile").Field("filling", &ReloadingMissile::filling);
}

}  // namespace game
