#pragma once

#include <string_view>

#include "platform/settings/StoredSettings.h"

namespace game {

// The one place that knows the progress keys: a get and a set per key over the engine's stored
// settings. It adds no checks, limits or defaults; keeping the values in range is up to their
// writers. A key that was never written reads 0.
class ProgressStore {
 public:
  ProgressStore() = delete;

  // Binds the store every operation goes to; the caller keeps it alive until it binds another
  // one or nullptr. With no store bound, gets read 0 and sets are dropped.
  static void UseStore(settings::StoredSettings* store);
  // For the two readers and writers of keys outside this facade ("ConsentSet", and the tag
  // scaler's direct read of "levelConditions").
  static settings::StoredSettings* Store();

  // "Level": the highest unlocked land level (1 to 6).
  static void SetLevelNumber(int level);
  static int GetLevelNumber();
  // "LevelM2": the highest unlocked air level.
  static void SetLevelNumberM2(int level);
  static int GetLevelNumberM2();
  // "LevelM3": the highest unlocked water level.
  static void SetLevelNumberM3(int level);
  static int GetLevelNumberM3();

  // "levelConditions": the land level started last.
  static void SetCurrentLevelNumber(int level);
  static int GetCurrentLevelNumber();
  // "levelConditionsM2": the air level started last.
  static void SetCurrentLevelNumberM2(int level);
  static int GetCurrentLevelNumberM2();
  // "levelConditionsM3": the water level started last.
  static void SetCurrentLevelNumberM3(int level);
  static int GetCurrentLevelNumberM3();

  // "Coins" and "Mode": kept for the store's layout; nothing in play reads or writes them.
  static void SetCoins(int coins);
  static int GetCoins();
  static void SetMode(int mode);
  static int GetMode();

  // "Policy": 1 once the privacy policy was accepted.
  static void SetPolicy(int accepted);
  static int GetPolicy();
  // "Rate": 1 once the player chose to rate the game.
  static void SetRateUs(int rated);
  static int GetRateUs();
  // "weapon": the number of unlocked guns (2 to 6).
  static void SetWeapon(int unlockedGuns);
  static int GetWeapon();
  // "Consent": 1 once the consent prompt was answered.
  static void SetConsent(int answered);
  static int GetConsent();

 private:
  static int Read(std::string_view key);
  static void Write(std::string_view key, int value);
};

}  // namespace game
