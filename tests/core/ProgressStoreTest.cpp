#include "core/ProgressStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <string>
#include <vector>

#include "platform/settings/TestFiles.h"

namespace {

using game::ProgressStore;
using settings::StoredSettings;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct ProgressKey {
  const char* key;
  void (*set)(int);
  int (*get)();
  // Two values of the key's range, different from every other key's.
  int value;
  int otherValue;
};

// The level keys hold 1 to 6; the others any int.
const ProgressKey kProgressKeys[] = {
    {"Level", &ProgressStore::SetLevelNumber, &ProgressStore::GetLevelNumber, 1, 6},
    {"LevelM2", &ProgressStore::SetLevelNumberM2, &ProgressStore::GetLevelNumberM2, 2, 5},
    {"LevelM3", &ProgressStore::SetLevelNumberM3, &ProgressStore::GetLevelNumberM3, 3, 4},
    {"levelConditions", &ProgressStore::SetCurrentLevelNumber,
     &ProgressStore::GetCurrentLevelNumber, 4, 3},
    {"levelConditionsM2", &ProgressStore::SetCurrentLevelNumberM2,
     &ProgressStore::GetCurrentLevelNumberM2, 5, 2},
    {"levelConditionsM3", &ProgressStore::SetCurrentLevelNumberM3,
     &ProgressStore::GetCurrentLevelNumberM3, 6, 1},
    {"weapon", &ProgressStore::SetWeapon, &ProgressStore::GetWeapon, 107, -107},
    {"Policy", &ProgressStore::SetPolicy, &ProgressStore::GetPolicy, 108, -108},
    {"Rate", &ProgressStore::SetRateUs, &ProgressStore::GetRateUs, 109, -109},
    {"Consent", &ProgressStore::SetConsent, &ProgressStore::GetConsent, 110, -110},
    {"Coins", &ProgressStore::SetCoins, &ProgressStore::GetCoins, 111, -111},
    {"Mode", &ProgressStore::SetMode, &ProgressStore::GetMode, 112, -112},
};

class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Bind(); }
  void TearDown() override { ProgressStore::UseStore(nullptr); }

  void Bind() {
    store_ = StoredSettings::Open(dir_.Path() / "settings.sqlite",
                                  [this](std::string_view line) { errors_.emplace_back(line); });
    ASSERT_TRUE(store_);
    ProgressStore::UseStore(store_.get());
  }

  test::ScratchDir dir_;
  std::unique_ptr<StoredSettings> store_;
  std::vector<std::string> errors_;
};

TEST_F(ProgressStoreTest, EveryPairReadsAndWritesItsOwnKey) {
  for (const ProgressKey& pair : kProgressKeys) EXPECT_EQ(pair.get(), 0) << pair.key;

  for (const ProgressKey& pair : kProgressKeys) pair.set(pair.value);
  for (const ProgressKey& pair : kProgressKeys) {
    SCOPED_TRACE(pair.key);
    EXPECT_EQ(store_->GetInt(pair.key), pair.value);
    EXPECT_EQ(pair.get(), pair.value);
    store_->SetInt(pair.key, pair.otherValue);
    EXPECT_EQ(pair.get(), pair.otherValue);
  }
  // The facade never writes the key the main menu keeps for itself.
  EXPECT_EQ(store_->GetInt("ConsentSet"), 0);
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(ProgressStoreTest, ProgressSurvivesTheNextRun) {
  ProgressStore::SetLevelNumber(3);
  ProgressStore::SetCurrentLevelNumberM2(5);
  ProgressStore::SetWeapon(4);
  ProgressStore::UseStore(nullptr);
  store_.reset();

  Bind();
  EXPECT_EQ(ProgressStore::GetLevelNumber(), 3);
  EXPECT_EQ(ProgressStore::GetCurrentLevelNumberM2(), 5);
  EXPECT_EQ(ProgressStore::GetWeapon(), 4);
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(ProgressStoreTest, WithoutAStoreGetsReadZeroAndSetsAreDropped) {
  for (const ProgressKey& pair : kProgressKeys) pair.set(pair.value);
  ProgressStore::UseStore(nullptr);
  EXPECT_EQ(ProgressStore::Store(), nullptr);
  for (const ProgressKey& pair : kProgressKeys) {
    pair.set(pair.otherValue);
    EXPECT_EQ(pair.get(), 0) << pair.key;
  }

  ProgressStore::UseStore(store_.get());
  EXPECT_EQ(ProgressStore::Store(), store_.get());
  for (const ProgressKey& pair : kProgressKeys) EXPECT_EQ(pair.get(), pair.value) << pair.key;
}

// A level outside 1 to 6 (written by hand, or by another program) reads as never set, so that
// the screen that owns it starts it afresh; it is reported once however often it is read, and
// nothing is written for it.
TEST_F(ProgressStoreTest, AStoredLevelOutsideOneToSixReadsAsNotSetWithOneErrorLine) {
  const std::span<const ProgressKey> levelKeys(kProgressKeys, 6);
  for (const int outside : {-1, 0, 7, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(outside);
    errors_.clear();
    for (const ProgressKey& pair : levelKeys) store_->SetInt(pair.key, outside);
    store_->SetInt("weapon", 4);
    for (int read = 0; read < 3; ++read) {
      for (const ProgressKey& pair : levelKeys) EXPECT_EQ(pair.get(), 0) << pair.key;
    }
    EXPECT_EQ(ProgressStore::GetWeapon(), 4);
    for (const ProgressKey& pair : levelKeys) EXPECT_EQ(store_->GetInt(pair.key), outside);
    if (outside == 0) {
      EXPECT_THAT(errors_, IsEmpty()) << "0 is a key never written, not a fault";
      continue;
    }
    ASSERT_THAT(errors_, SizeIs(levelKeys.size()));
    EXPECT_THAT(errors_[0], HasSubstr("'Level' holds " + std::to_string(outside) +
                                      ", outside 1 to 6; reading it as not set"));
  }
  // The screen's first visit writes the key afresh; read again, it is a level like any other.
  ProgressStore::SetLevelNumber(1);
  EXPECT_EQ(ProgressStore::GetLevelNumber(), 1);
}

}  // namespace
