/*
 * Picks one button name a frame from the active scene, the panels found in it and the stored
 * progress. Next only proposes a tap; the caller must report it through Tapped, which is what
 * moves a screen on to its second button, and the campaign on to its next mode. The set of tapped
 * names lasts for one scene load.
 */
#include "app/AutoplayRoute.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameModes.h"
#include "level/ModeLevels.h"
#include "platform/engine/World.h"
#include "platform/settings/StoredSettings.h"

namespace app {

namespace {

constexpr const char* kModeButtons[] = {"Land", "Air", "Water"};
constexpr const char* kCurrentLevelKeys[] = {"levelConditions", "levelConditionsM2",
                                             "levelConditionsM3"};

bool Showing(const engine::World& world, const char* name) {
  return world.Find(name) != nullptr;
}

}  // namespace

std::string AutoplayRoute::Next(const engine::World& world, const settings::StoredSettings& store) {
  // Compared by load, not by scene name, so loading the same scene again also makes its buttons
  // tappable again.
  if (world.SceneLoads() != scene_) {
    scene_ = world.SceneLoads();
    tapped_.clear();
    lastLevelWon_ = false;
  }
  const std::string& scene = world.ActiveScene().name;
  if (scene == "0_MainMenu") return MainMenu(world, store);
  if (scene == "WeaponSelection") return Once("Back");
  if (mode_ == 0) return "";
  if (scene == "1_ModeSelection") return ModeSelection();
  if (scene == "2_LevelSelection") return LevelSelection(store);
  return Level(world);
}

void AutoplayRoute::Tapped(const std::string& name) {
  tapped_.insert(name);
  // The last level of a mode is won: the menu leads on to the next mode, or the campaign ends.
  if (name == "EndCanvas/LastWon/Menu" && !lastLevelWon_) {
    // Counts the win once per scene load, however often the tap is reported.
    lastLevelWon_ = true;
    const int won = game::GameManager::Instance().Mode;
    mode_ = won >= game::kWaterMode ? 0 : won + 1;
  }
}

std::string AutoplayRoute::Once(const std::string& name) const {
  return tapped_.contains(name) ? "" : name;
}

std::string AutoplayRoute::MainMenu(const engine::World& world,
                                    const settings::StoredSettings& store) const {
  if (Showing(world, "Canvas/PolicyPanel")) return "Accept";
  if (Showing(world, "Canvas/ConsentPanel")) return "Agree";
  if (Showing(world, "Canvas/ExitDialog")) return "No";
  // Comes after the dialogs, so they are still answered once the campaign is over.
  if (mode_ == 0) return "";
  if (store.GetInt("weapon") == 0) return Once("Guns");
  return Once("Play");
}

std::string AutoplayRoute::ModeSelection() const {
  // Next has already returned for mode 0, which would index before the array.
  const std::string mode = kModeButtons[mode_ - 1];
  if (!tapped_.contains(mode)) return mode;
  return Once("Select");
}

std::string AutoplayRoute::LevelSelection(const settings::StoredSettings& store) const {
  const int current = store.GetInt(kCurrentLevelKeys[mode_ - 1]);
  // A stored 0, as before any progress, gives "Level1".
  const std::string level = "Level" + std::to_string(std::clamp(current, 1, game::kLevelsPerMode));
  if (!tapped_.contains(level)) return level;
  return Once("Start");
}

std::string AutoplayRoute::Level(const engine::World& world) const {
  // Once tapped, a panel still showing yields "" and holds back the checks below it.
  if (Showing(world, "Popups/Story")) return Once("Popups/Story/OK");
  // Not limited by Once: the game can be paused repeatedly within one scene load.
  if (Showing(world, "Popups/PauseMenu")) return "Popups/PauseMenu/Resume";
  // The rate prompt lies over the win popup: no thanks.
  if (Showing(world, "EndCanvas/RateUs")) return Once("EndCanvas/RateUs/No");
  // Tapped compares against this exact name to advance the mode, so change both together.
  if (Showing(world, "EndCanvas/LastWon")) return Once("EndCanvas/LastWon/Menu");
  if (Showing(world, "EndCanvas/Won")) return Once("EndCanvas/Won/Next");
  if (Showing(world, "EndCanvas/Failed")) return Once("EndCanvas/Failed/Replay");
  return "";
}

}  // namespace app
