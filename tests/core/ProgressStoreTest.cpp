/*
 * Exercises the static ProgressStore accessors against a real StoredSettings database in a scratch
 * directory. A table pairs each key with its setter and getter, so the tests can loop over the
 * pairs and compare the facade with the store behind it. The facade works through one store
 * pointer shared by the whole process. The fixture therefore binds a store before each test and
 * unbinds it afterwards.
 */
#include "core/ProgressStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings/TestFiles.h"

namespace {

using game::ProgressStore;
using settings::StoredSettings;
using ::testing::IsEmpty;

struct ProgressKey {
  const char* key;
  void (*set)(int);
  int (*get)();
};

const ProgressKey kProgressKeys[] = {
    {"Level", &ProgressStore::SetLevelNumber, &ProgressStore::GetLevelNumber},
    {"LevelM2", &ProgressStore::SetLevelNumberM2, &ProgressStore::GetLevelNumberM2},
    {"LevelM3", &ProgressStore::SetLevelNumberM3, &ProgressStore::GetLevelNumberM3},
    {"levelConditions", &ProgressStore::SetCurrentLevelNumber,
     &ProgressStore::GetCurrentLevelNumber},
    {"levelConditionsM2", &ProgressStore::SetCurrentLevelNumberM2,
     &ProgressStore::GetCurrentLevelNumberM2},
    {"levelConditionsM3", &ProgressStore::SetCurrentLevelNumberM3,
     &ProgressStore::GetCurrentLevelNumberM3},
    {"weapon", &ProgressStore::SetWeapon, &ProgressStore::GetWeapon},
    {"Policy", &ProgressStore::SetPolicy, &ProgressStore::GetPolicy},
    {"Rate", &ProgressStore::SetRateUs, &ProgressStore::GetRateUs},
    {"Consent", &ProgressStore::SetConsent, &ProgressStore::GetConsent},
    {"Coins", &ProgressStore::SetCoins, &ProgressStore::GetCoins},
    {"Mode", &ProgressStore::SetMode, &ProgressStore::GetMode},
};

class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Bind(); }
  // Runs before the fixture's members are destroyed, so the facade is not left pointing at a dead
  // store.
  void TearDown() override { ProgressStore::UseStore(nullptr); }

  // Also called in the middle of a test to reopen the same file, as a second run of the game
  // would.
  void Bind() {
    store_ = StoredSettings::Open(dir_.Path() / "settings.sqlite",
                                  [this](std::string_view line) { errors_.emplace_back(line); });
    ASSERT_TRUE(store_);
    ProgressStore::UseStore(store_.get());
  }

  // Declared before the store so that it is destroyed after it: the database closes before its
  // directory goes.
  test::ScratchDir dir_;
  std::unique_ptr<StoredSettings> store_;
  std::vector<std::string> errors_;
};

TEST_F(ProgressStoreTest, EveryPairReadsAndWritesItsOwnKey) {
  for (const ProgressKey& pair : kProgressKeys) EXPECT_EQ(pair.get(), 0) << pair.key;

  // Values count up from 101, so no two pairs share one: a setter writing to a neighbour's key
  // would leave this key at 0. The negated value goes straight into the store, so a getter
  // returning a remembered value would still give the positive one.
  int value = 100;
  for (const ProgressKey& pair : kProgressKeys) {
    SCOPED_TRACE(pair.key);
    pair.set(++value);
    EXPECT_EQ(store_->GetInt(pair.key), value);
    EXPECT_EQ(pair.get(), value);
    store_->SetInt(pair.key, -value);
    EXPECT_EQ(pair.get(), -value);
  }
  // The facade never writes the key the main menu keeps for itself.
  EXPECT_EQ(store_->GetInt("ConsentSet"), 0);
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(ProgressStoreTest, ProgressSurvivesTheNextRun) {
  ProgressStore::SetLevelNumber(3);
  ProgressStore::SetCurrentLevelNumberM2(5);
  ProgressStore::SetWeapon(4);
  // Unbind first, then destroy: the other order would leave the facade holding a dangling pointer.
  // The reset also closes the first store before Bind opens the same file again.
  ProgressStore::UseStore(nullptr);
  store_.reset();

  Bind();
  EXPECT_EQ(ProgressStore::GetLevelNumber(), 3);
  EXPECT_EQ(ProgressStore::GetCurrentLevelNumberM2(), 5);
  EXPECT_EQ(ProgressStore::GetWeapon(), 4);
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(ProgressStoreTest, WithoutAStoreGetsReadZeroAndSetsAreDropped) {
  for (const ProgressKey& pair : kProgressKeys) pair.set(7);
  ProgressStore::UseStore(nullptr);
  EXPECT_EQ(ProgressStore::Store(), nullptr);
  for (const ProgressKey& pair : kProgressKeys) {
    pair.set(9);
    EXPECT_EQ(pair.get(), 0) << pair.key;
  }

  // Reading 7 here shows both that the 9s written while detached were dropped and that detaching
  // left the stored 7s alone.
  ProgressStore::UseStore(store_.get());
  EXPECT_EQ(ProgressStore::Store(), store_.get());
  for (const ProgressKey& pair : kProgressKeys) EXPECT_EQ(pair.get(), 7) << pair.key;
}

}  // namespace
