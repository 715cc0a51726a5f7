/*
 * Passes progress values straight through to one settings store shared by the whole process. The
 * getters and setters go through Read and Write, which deal with an unbound store, so UseStore has
 * to run before the first access that matters.
 */
#include "core/ProgressStore.h"

namespace game {
namespace {

// Borrowed, not owned. Binding another store carries no values over from the previous one.
settings::StoredSettings* boundStore = nullptr;

}  // namespace

void ProgressStore::UseStore(settings::StoredSettings* store) {
  boundStore = store;
}
settings::StoredSettings* ProgressStore::Store() {
  return boundStore;
}

// A 0 may mean no store, a key never written or a stored 0; callers can't tell these apart here.
int ProgressStore::Read(std::string_view key) {
  return boundStore ? boundStore->GetInt(key) : 0;
}
void ProgressStore::Write(std::string_view key, int value) {
  if (boundStore) boundStore->SetInt(key, value);
}

// Overwrites whatever is there, even a higher level, so a caller that wants to keep the highest
// must compare first.
void ProgressStore::SetLevelNumber(int level) {
  Write("Level", level);
}
int ProgressStore::GetLevelNumber() {
  return Read("Level");
}
void ProgressStore::SetLevelNumberM2(int level) {
  Write("LevelM2", level);
}
int ProgressStore::GetLevelNumberM2() {
  return Read("LevelM2");
}
void ProgressStore::SetLevelNumberM3(int level) {
  Write("LevelM3", level);
}
int ProgressStore::GetLevelNumberM3() {
  return Read("LevelM3");
}

void ProgressStore::SetCurrentLevelNumber(int level) {
  Write("levelConditions", level);
}
int ProgressStore::GetCurrentLevelNumber() {
  return Read("levelConditions");
}
void ProgressStore::SetCurrentLevelNumberM2(int level) {
  Write("levelConditionsM2", level);
}
int ProgressStore::GetCurrentLevelNumberM2() {
  return Read("levelConditionsM2");
}
void ProgressStore::SetCurrentLevelNumberM3(int level) {
  Write("levelConditionsM3", level);
}
int ProgressStore::GetCurrentLevelNumberM3() {
  return Read("levelConditionsM3");
}

void ProgressStore::SetCoins(int coins) {
  Write("Coins", coins);
}
int ProgressStore::GetCoins() {
  return Read("Coins");
}
void ProgressStore::SetMode(int mode) {
  Write("Mode", mode);
}
int ProgressStore::GetMode() {
  return Read("Mode");
}

void ProgressStore::SetPolicy(int accepted) {
  Write("Policy", accepted);
}
int ProgressStore::GetPolicy() {
  return Read("Policy");
}
void ProgressStore::SetRateUs(int rated) {
  Write("Rate", rated);
}
int ProgressStore::GetRateUs() {
  return Read("Rate");
}
void ProgressStore::SetWeapon(int unlockedGuns) {
  Write("weapon", unlockedGuns);
}
// Reads 0 until a first write, which is below the range of unlocked guns.
int ProgressStore::GetWeapon() {
  return Read("weapon");
}
void ProgressStore::SetConsent(int answered) {
  Write("Consent", answered);
}
int ProgressStore::GetConsent() {
  return Read("Consent");
}

}  // namespace game
