// The tag-marker scaler: on land level 1, once the session's tag flag is up, the nine markers
// grow into view and shrink again, once a run.

#include "enemies/tagScript.h"

#include <memory>
#include <string>
#include <vector>

#include "core/ProgressStore.h"
#include "enemies/SpawnerFixture.h"
#include "platform/settings/StoredSettings.h"
#include "platform/settings/TestFiles.h"
#include "platform/tween/Tweens.h"

namespace game {
namespace {

using engine::SceneObject;

class tagScriptTest : public SpawnerTest {
 protected:
  tagScriptTest() {
    store_ = settings::StoredSettings::Open(
        dir_.Path() / "settings.sqlite",
        [this](std::string_view line) { errors.emplace_back(line); });
    ProgressStore::UseStore(store_.get());
  }
  ~tagScriptTest() override { ProgressStore::UseStore(nullptr); }

  // The markers "tag1" to "tag9", shrunk to nothing as the scene holds them, and the scaler.
  void MakeScene(int skipped = 0) {
    for (int i = 1; i <= tagScript::kMarkers; ++i) {
      if (i == skipped) continue;
      SceneObject& marker = world.CreateObject("tag" + std::to_string(i));
      marker.GetTransform().SetLocalScale(glm::vec3(0.0f));
      markers.push_back(&marker);
    }
    world.CreateObject("Tags").Add<tagScript>();
  }

  void Arm(int level, bool tag, bool onetime) {
    if (level > 0) store_->SetInt("levelConditions", level);
    GameManager::Instance().tag = tag;
    GameManager::Instance().onetime = onetime;
  }

  // Every marker at `scale` on all three axes, within `tolerance`.
  void ExpectScale(float scale, float tolerance = 1e-4f) const {
    for (const SceneObject* marker : markers) {
      const glm::vec3 s = marker->GetTransform().LocalScale();
      EXPECT_NEAR(s.x, scale, tolerance) << marker->Name();
      EXPECT_NEAR(s.y, scale, tolerance) << marker->Name();
      EXPECT_NEAR(s.z, scale, tolerance) << marker->Name();
    }
  }

  int Tweens() {
    int count = 0;
    for (const SceneObject* marker : markers) count += tween::Tweens::Of(world).Count(*marker);
    return count;
  }

  std::vector<SceneObject*> markers;

 private:
  test::ScratchDir dir_;
  std::unique_ptr<settings::StoredSettings> store_;
};

TEST_F(tagScriptTest, OnLandLevelOneTheMarkersGrowAfterFourSecondsAndShrinkSixSecondsLater) {
  Arm(1, true, true);
  MakeScene();
  Frames(1);
  EXPECT_FALSE(GameManager::Instance().onetime);
  RunSeconds(3.9f);
  ExpectScale(0.0f);
  RunSeconds(1.1f);  // halfway through the 2 s of linear growth
  ExpectScale(0.5f, 0.02f);
  RunSeconds(1.1f);
  ExpectScale(1.0f);
  RunSeconds(5.8f);  // the shrink waits 6 s after the growth ends
  ExpectScale(1.0f);
  RunSeconds(1.1f);
  ExpectScale(0.5f, 0.02f);
  RunSeconds(1.1f);
  ExpectScale(0.0f);
  EXPECT_EQ(Tweens(), 0);
  RunSeconds(20.0f);  // once a run: nothing more
  ExpectScale(0.0f);
  EXPECT_EQ(Tweens(), 0);
}

struct ConditionCase {
  const char* label;
  int level;  // stored "levelConditions"; 0 leaves it unwritten
  bool tag;
  bool onetime;
  bool grows;
};

class tagScriptConditions : public tagScriptTest,
                            public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(tagScriptConditions, ActsOnlyOnLandLevelOneWithTheTagFlagUpTheFirstTime) {
  const ConditionCase& c = GetParam();
  Arm(c.level, c.tag, c.onetime);
  MakeScene();
  RunSeconds(7.0f);
  ExpectScale(c.grows ? 1.0f : 0.0f);
  EXPECT_EQ(GameManager::Instance().onetime, c.onetime && !c.grows);
}

INSTANTIATE_TEST_SUITE_P(Conditions, tagScriptConditions,
                         ::testing::Values(ConditionCase{"LevelOne", 1, true, true, true},
                                           ConditionCase{"LevelNeverStored", 0, true, true, false},
                                           ConditionCase{"LevelTwo", 2, true, true, false},
                                           ConditionCase{"LevelSix", 6, true, true, false},
                                           ConditionCase{"TagFlagDown", 1, false, true, false},
                                           ConditionCase{"AlreadyRun", 1, true, false, false}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(tagScriptTest, WithNoStoredSettingsItStaysIdle) {
  ProgressStore::UseStore(nullptr);
  Arm(0, true, true);
  MakeScene();
  RunSeconds(7.0f);
  ExpectScale(0.0f);
  EXPECT_TRUE(GameManager::Instance().onetime);
}

TEST_F(tagScriptTest, AMissingMarkerIsAnErrorLineAndTheOthersStillGrowAndShrink) {
  Arm(1, true, true);
  MakeScene(5);
  RunSeconds(7.0f);
  ExpectScale(1.0f);
  RunSeconds(8.0f);
  ExpectScale(0.0f);
  // Once when growing, and once for each of the eight markers that grew.
  const std::vector<std::string> lines = TakeErrors();
  EXPECT_EQ(lines, std::vector<std::string>(9, "tagScript on 'Tags': no object 'tag5'"));
}

}  // namespace
}  // namespace game
