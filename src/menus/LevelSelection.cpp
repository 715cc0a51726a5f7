/*
 * Runs the level selection screen from the progress store to the loading of a level scene.
 * OnFirstFrame repairs the stored progress, opens locks and outlines the current level; BtnLevel
 * then moves the choice held in levelNum, and BtnStart checks it against the highest unlocked
 * level. StartLoading sets off two timed routines, and OnFrame fills the loading bars from the
 * state they leave in `bar` and isOk. The code for land, air and water is shared through TableOf,
 * whose rows hold the store functions and the member lists of each mode.
 */
#include "menus/LevelSelection.h"

#include "core/GameManager.h"
#include "core/GameModes.h"
#include "core/ProgressStore.h"
#include "menus/FadeScript.h"
#include "menus/MenuSteps.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(LevelSelection);

namespace {

constexpr const char* kBossScene = "4_GamePlay";

// The first visit's value where none is stored (0), or where the stored one is no level at all
// (a store written by hand or by another program): kept, it would lock a mode for good or leave
// the screen unable to start anything.
void WriteWhereUnset(engine::World& world, const std::string& key, int (*get)(), void (*set)(int),
                     int value) {
  const int stored = get();
  if (stored >= 1 && stored <= LevelSelection::kLevels) return;
  // A stored 0 is the ordinary first visit and goes unlogged. A 9 is logged, then replaced just
  // the same.
  if (stored != 0) {
    world.LogError("LevelSelection: the stored \"" + key + "\" " + std::to_string(stored) +
                   " is no level (1 to 6); starting it again at " + std::to_string(value));
  }
  set(value);
}

}  // namespace

const LevelSelection::ModeTable* LevelSelection::TableOf(int mode) {
  static const ModeTable kTables[] = {
      {"Land", &ProgressStore::GetLevelNumber, &ProgressStore::GetCurrentLevelNumber,
       &ProgressStore::SetCurrentLevelNumber, &LevelSelection::locksM1,
       &LevelSelection::outlinesM1},
      {"Air", &ProgressStore::GetLevelNumberM2, &ProgressStore::GetCurrentLevelNumberM2,
       &ProgressStore::SetCurrentLevelNumberM2, &LevelSelection::locksM2,
       &LevelSelection::outlinesM2},
      {"Water", &ProgressStore::GetLevelNumberM3, &ProgressStore::GetCurrentLevelNumberM3,
       &ProgressStore::SetCurrentLevelNumberM3, &LevelSelection::locksM3,
       &LevelSelection::outlinesM3},
  };
  // Rows start at land, so mode 1 reads row 0. The boss mode has no row, and callers must handle
  // the nullptr.
  return HasLevels(mode) ? &kTables[mode - 1] : nullptr;
}

void LevelSelection::OnFirstFrame() {
  engine::World& world = GetWorld();
  StartMenuScreen(world);
  levelNum = 1;
  SetMusicVolume(world, 1.0f);
  const int mode = GameManager::Instance().Mode;
  if (mode >= kLandMode && mode <= kBossMode) SetActiveAt(modes, mode - 1, true);
  // This must run before the locks are opened and the current level is read: a stored 0 would
  // otherwise give outline index -1 below.
  WriteStartingProgress();
  OpenLocks();
  if (const ModeTable* table = TableOf(mode)) {
    levelNum = table->current();
    SetActiveAt(this->*table->outlines, levelNum - 1, true);
  }
  ShowWhetherStartable();
  KeepScreenAwake(world);
  CheckFillable({Filling, FillingAd}, "LevelSelection");
}

void LevelSelection::WriteStartingProgress() {
  engine::World& world = GetWorld();
  WriteWhereUnset(world, "Level", &ProgressStore::GetLevelNumber, &ProgressStore::SetLevelNumber,
                  1);
  WriteWhereUnset(world, "LevelM2", &ProgressStore::GetLevelNumberM2,
                  &ProgressStore::SetLevelNumberM2, kLevels);
  WriteWhereUnset(world, "LevelM3", &ProgressStore::GetLevelNumberM3,
                  &ProgressStore::SetLevelNumberM3, kLevels);
  WriteWhereUnset(world, "levelConditions", &ProgressStore::GetCurrentLevelNumber,
                  &ProgressStore::SetCurrentLevelNumber, 1);
  WriteWhereUnset(world, "levelConditionsM2", &ProgressStore::GetCurrentLevelNumberM2,
                  &ProgressStore::SetCurrentLevelNumberM2, 1);
  WriteWhereUnset(world, "levelConditionsM3", &ProgressStore::GetCurrentLevelNumberM3,
                  &ProgressStore::SetCurrentLevelNumberM3, 1);
}

// Every mode's locks, whatever the current mode.
void LevelSelection::OpenLocks() {
  for (int mode = kLandMode; mode <= kWaterMode; ++mode) {
    // Dereferenced without a test because the loop stays within land to water, the modes that have
    // a row.
    const ModeTable& table = *TableOf(mode);
    OpenLocksBelow(this->*table.locks, table.highestUnlocked);
  }
}

void LevelSelection::OnFrame() {
  if (BackKeyHeld(GetWorld())) BtnBack();
  // Until the background load exists the bars creep on elapsed time over kLoadDelay; after that
  // they follow the load operation itself.
  if (isOk && bar) {
    DriveLoadingBars(*bar, Filling, FillingAd);
  } else if (loading_) {
    CreepLoadingBars(GetWorld().Time().delta, kLoadDelay, Filling, FillingAd);
  }
}

void LevelSelection::SetFade() {
  if (FadeScript* fade = FadeScript::Static.Get()) fade->FadeOut();
}

void LevelSelection::BtnLevel(int num) {
  if (num < 1 || num > kLevels) {
    GetWorld().LogError("LevelSelection.BtnLevel: there is no level " + std::to_string(num) +
                        " (1 to 6)");
    return;
  }
  click->Play();
  levelNum = num;
  if (const ModeTable* table = TableOf(GameManager::Instance().Mode)) {
    // All outlines go off first, so the previous choice does not stay lit beside the new one.
    SetAllActive(this->*table->outlines, false);
    SetActiveAt(this->*table->outlines, num - 1, true);
  }
  ShowWhetherStartable();
}

void LevelSelection::ShowWhetherStartable() {
  if (!startLocked) return;
  const ModeTable* table = TableOf(GameManager::Instance().Mode);
  // Modes without a table hide the marker, as they have no lock to check. With level 3 the highest
  // unlocked, choosing 4 shows it and choosing 3 hides it.
  startLocked->SetActive(table && levelNum > table->highestUnlocked());
}

void LevelSelection::BtnStart() {
  if (loading_) return;
  const int mode = GameManager::Instance().Mode;
  if (const ModeTable* table = TableOf(mode)) {
    // A locked level returns before the click sound and before anything is stored, so the mode's
    // current level stays as it was.
    if (levelNum > table->highestUnlocked()) return;
    click->Play();
    // Stored before loading begins, so the current level is already set when the level scene
    // opens.
    table->setCurrent(levelNum);
    StartLoading(table->scene);
  } else if (mode == kBossMode) {
    click->Play();
    StartLoading(kBossScene);
  }
}

void LevelSelection::StartLoading(const std::string& scene) {
  // Set at once, as the load itself begins only after kLoadDelay; a second press in between would
  // otherwise start both routines again.
  loading_ = true;
  ShowLoadingPanel(GetWorld(), loadingAd, loadingMenu);
  StartRoutine(AdRoutine());
  StartRoutine(LoadRoutine(scene));
}

void LevelSelection::BtnBack() {
  click->Play();
  GetWorld().LoadScene("1_ModeSelection");
}

engine::Routine LevelSelection::AdRoutine() {
  co_await engine::Seconds(kInterstitialDelay);
  RequestInterstitial();
}

// `scene` is taken by value so that the routine owns its copy. The string StartLoading receives is
// a temporary made from a table's character pointer, gone long before the wait ends.
engine::Routine LevelSelection::LoadRoutine(std::string scene) {
  co_await engine::Seconds(kLoadDelay);
  bar = GetWorld().LoadSceneInBackground(scene);
  isOk = true;
}

}  // namespace game
