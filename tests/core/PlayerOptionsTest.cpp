/*
 * Takes player options through a settings store on disk: the defaults of a first start, a save and
 * a load across two openings, the fallback for bad stored values, and key binding. The fixture
 * owns one scratch directory, so the stores a test opens share the same settings.sqlite, while
 * store errors and load messages gather in two separate lists. A test that plays a second run
 * closes its first store by ending a scope before it opens the next.
 */
#include "core/PlayerOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProgressStore.h"
#include "platform/settings/TestFiles.h"

namespace {

using game::PlayerOptions;
using settings::StoredSettings;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class PlayerOptionsTest : public ::testing::Test {
 protected:
  // The error callback captures the fixture, so a store must be gone before the fixture is.
  std::unique_ptr<StoredSettings> OpenStore() {
    auto store =
        StoredSettings::Open(dir_.Path() / "settings.sqlite",
                             [this](std::string_view line) { errors_.emplace_back(line); });
    EXPECT_TRUE(store);
    return store;
  }
  PlayerOptions Load(const StoredSettings& store) {
    return PlayerOptions::Load(store, [this](std::string_view line) { log_.emplace_back(line); });
  }

  test::ScratchDir dir_;
  std::vector<std::string> errors_;
  std::vector<std::string> log_;
};

TEST_F(PlayerOptionsTest, AFirstStartHasTheDefaultsAndSaysNothing) {
  auto store = OpenStore();
  const PlayerOptions options = Load(*store);
  EXPECT_EQ(options, PlayerOptions{});
  EXPECT_EQ(options.musicVolume, PlayerOptions::kDefaultVolume);
  EXPECT_FALSE(options.fullscreen);
  EXPECT_EQ(options.KeyOf("Fire1"), "J");
  EXPECT_EQ(options.KeyOf("MoveForward"), "W");
  EXPECT_EQ(options.KeyOf("no such action"), "");
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(PlayerOptionsTest, TheChoicesSurviveTheNextRunAndTouchNoProgressKey) {
  PlayerOptions chosen;
  chosen.musicVolume = 0;
  chosen.soundVolume = PlayerOptions::kMaxVolume;
  chosen.fullscreen = true;
  ASSERT_TRUE(chosen.Bind("Fire1", "Return"));
  {
    auto store = OpenStore();
    chosen.Save(*store);
  }
  auto store = OpenStore();
  EXPECT_EQ(Load(*store), chosen);
  EXPECT_THAT(log_, IsEmpty());
  // The progress store gets a raw pointer to a store that dies with this test, so it is cleared
  // with nullptr below. In between, progress reads as zero although the file holds saved options,
  // which shows that the two share no key.
  game::ProgressStore::UseStore(store.get());
  EXPECT_EQ(game::ProgressStore::GetLevelNumber(), 0);
  EXPECT_EQ(game::ProgressStore::GetWeapon(), 0);
  game::ProgressStore::UseStore(nullptr);
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(PlayerOptionsTest, TheLowestAndHighestValuesAreKeptWithoutALogLine) {
  PlayerOptions chosen;
  chosen.musicVolume = PlayerOptions::kMaxVolume;
  chosen.soundVolume = 0;
  chosen.fullscreen = false;
  // J is stored as 9 and N as 13 in the cases further down, so A counts back to 0, the lowest key
  // number.
  ASSERT_TRUE(chosen.Bind("Fire1", "A"));
  ASSERT_TRUE(chosen.Bind("Jump", "F12"));  // the last known key
  {
    auto store = OpenStore();
    chosen.Save(*store);
  }
  auto store = OpenStore();
  EXPECT_EQ(Load(*store), chosen);
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(PlayerOptionsTest, ABadOrMissingValueFallsBackToItsDefaultInOneLogLine) {
  struct Case {
    const char* key;
    int value;  // written after a whole save; INT_MIN: the key is taken out instead
    const char* told;
  };
  const Case cases[] = {
      {"options.musicVolume", 11, "options.musicVolume (11)"},
      {"options.soundVolume", -1, "options.soundVolume (-1)"},
      {"options.fullscreen", 2, "options.fullscreen (2)"},
      {"options.key.Fire1", 9999, "options.key.Fire1 (9999)"},
      {"options.key.Fire2", 63, "options.key.Fire2 (63)"},          // one past F12, the last key
      {"options.key.Jump", 36, "options.key.Jump (the back key)"},  // "Escape"
      {"options.key.Fire1", 13, "options.key.Fire1 (the next-level key)"},  // "N"
      {"options.key.Boost", 14, "options.key.Boost (the OK key)"},          // "O"
      {"options.key.Fly", 9, "one key for two actions"},                    // "J", Fire1's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlayerOptions chosen;
    chosen.musicVolume = 3;
    {
      auto store = OpenStore();
      // Each case saves all the options again before it spoils one key, so nothing bad is left
      // over from the case before.
      chosen.Save(*store);
      store->SetInt(c.key, c.value);
    }
    auto store = OpenStore();
    log_.clear();
    const PlayerOptions loaded = Load(*store);
    ASSERT_THAT(log_, SizeIs(1));
    EXPECT_THAT(log_[0], HasSubstr(c.told));
    PlayerOptions expected = chosen;
    // Only the music volume was moved off its default, to 3, so only there does the fallback
    // change the result. The other spoiled keys fall back to the value that was saved anyway.
    if (std::string(c.key) == "options.musicVolume")
      expected.musicVolume = PlayerOptions{}.musicVolume;
    EXPECT_EQ(loaded, expected) << "the others keep their stored values";
  }
}

TEST_F(PlayerOptionsTest, ABindingTakesTheKeyFromTheActionThatHadIt) {
  PlayerOptions options;
  // Fire1 starts on J and Fire2 on K. Taking K for Fire1 hands J to Fire2, so no action is left
  // without a key.
  ASSERT_TRUE(options.Bind("Fire1", "K"));
  EXPECT_EQ(options.KeyOf("Fire1"), "K");
  EXPECT_EQ(options.KeyOf("Fire2"), "J") << "the two swapped";
  EXPECT_FALSE(options.Bind("Fire1", "Escape")) << "the back key stays the back key";
  EXPECT_FALSE(options.Bind("Fire1", "N")) << "a level's Next";
  EXPECT_FALSE(options.Bind("Jump", "O")) << "a level's OK";
  // Key names are case-sensitive, and an unknown action is refused just as an unknown key is. A
  // refused binding changes nothing, as the last two checks show.
  EXPECT_FALSE(options.Bind("Fire1", "k"));
  EXPECT_FALSE(options.Bind("Dance", "P"));
  EXPECT_EQ(options.KeyOf("Fire1"), "K");
  EXPECT_EQ(options.KeyOf("Jump"), "Space");
}

}  // namespace
