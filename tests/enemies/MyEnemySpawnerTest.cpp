// The enemy spawner: clones at spawn points, spaced in time, under the limit of live tagged
// objects, until it has made its quota.

#include "enemies/MyEnemySpawner.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "enemies/SpawnerFixture.h"

namespace game {
namespace {

using engine::SceneObject;

class MyEnemySpawnerTest : public SpawnerTest {
 protected:
  // A spawner with two templates and three spawn points, counting "Clone" with room for many.
  MyEnemySpawner& MakeSpawner() {
    SceneObject& object = world.CreateObject("Spawner");
    MyEnemySpawner& spawner = object.Add<MyEnemySpawner>();
    spawner.Objectman = {Template("Grunt"), Template("Brute")};
    for (int i = 0; i < 3; ++i) {
      SceneObject& point = world.CreateObject("Point" + std::to_string(i));
      point.GetTransform().SetLocalPosition({10.0f * float(i), 1.0f, -5.0f * float(i)});
      spawner.positions.emplace_back(point);
    }
    spawner.Tag = kCloneTag;
    spawner.enemyCount = 1000;
    return spawner;
  }

  // The frames (from 1) in which clones appeared, over `frames` frames of `delta` seconds.
  std::vector<int> SpawnFrames(int frames, float delta) {
    std::vector<int> when;
    size_t seen = 0;
    for (int frame = 1; frame <= frames; ++frame) {
      world.Step(delta);
      const size_t now = Clones().size();
      for (; seen < now; ++seen) when.push_back(frame);
    }
    return when;
  }
};

struct TimingCase {
  const char* label;
  float timeSpawn;
  std::vector<int> spawnFrames;  // in 16 frames of 0.25 s; the first frame is at 0.25 s
};

class MyEnemySpawnerTiming : public MyEnemySpawnerTest,
                             public ::testing::WithParamInterface<TimingCase> {};

// A clone waits for strictly more than timeSpawn after the first frame or the last clone: a gap
// that ends exactly on a frame spawns one frame later.
TEST_P(MyEnemySpawnerTiming, SpawnsOnlyOnceMoreThanTimeSpawnHasPassed) {
  MakeSpawner().timeSpawn = GetParam().timeSpawn;
  EXPECT_EQ(SpawnFrames(16, 0.25f), GetParam().spawnFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, MyEnemySpawnerTiming,
    ::testing::Values(
        TimingCase{"NoGap", 0.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        TimingCase{"HalfSecond", 0.5f, {4, 7, 10, 13, 16}},
        TimingCase{"OneSecond", 1.0f, {6, 11, 16}}, TimingCase{"ThreeSeconds", 3.0f, {14}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(MyEnemySpawnerTest, AHitchLongerThanSeveralGapsStillMakesOneCloneAFrame) {
  MakeSpawner().timeSpawn = 0.05f;
  Frames(1);
  for (int frame = 1; frame <= 4; ++frame) {
    world.Step(1.0f);  // clipped to a third of a second: six gaps
    EXPECT_EQ(Clones().size(), size_t(frame));
  }
}

TEST_F(MyEnemySpawnerTest, EachCloneIsTheDrawnTemplateAtTheDrawnPointUprightAndLoose) {
  MyEnemySpawner& spawner = MakeSpawner();
  spawner.timeSpawn = 0.0f;
  // The points stand under a moved and turned parent: the clone goes to the world position.
  SceneObject& yard = world.CreateObject("Yard");
  yard.GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
  yard.GetTransform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
  for (const engine::ObjectRef& point : spawner.positions) {
    point->GetTransform().SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    point->SetParent(&yard, false);
  }
  Frames(1);
  std::set<std::pair<int, int>> drawn;
  for (int i = 0; i < 60; ++i) {
    const int templ = spawner.indexSpawn;
    const int point = spawner.indexPosition;
    drawn.emplace(templ, point);
    ClearClones();
    Frames(1);
    std::vector<SceneObject*> made = Clones();
    ASSERT_EQ(made.size(), 1u);
    SceneObject& clone = *made.front();
    EXPECT_EQ(clone.Name(), spawner.Objectman[templ]->Name());
    EXPECT_EQ(clone.GetTransform().Position(), spawner.positions[point]->GetTransform().Position());
    EXPECT_TRUE(IsIdentity(clone.GetTransform().Rotation()));
    EXPECT_EQ(clone.Parent(), nullptr);
    EXPECT_TRUE(clone.ActiveInHierarchy());
  }
  // Every template at every point, repeats allowed.
  EXPECT_EQ(drawn.size(), 6u);
  EXPECT_EQ(spawner.Count, 60);
}

// Spawners made together draw apart: the first clone of each comes from its first-frame draw.
TEST_F(MyEnemySpawnerTest, TheFirstCloneIsDrawnOnTheFirstFrameToo) {
  std::vector<MyEnemySpawner*> spawners;
  for (int i = 0; i < 20; ++i) {
    MyEnemySpawner& spawner = MakeSpawner();
    spawner.timeSpawn = 0.0f;
    spawner.enemyCount = 1;
    spawner.Tag = "Clone" + std::to_string(i);
    spawners.push_back(&spawner);
  }
  Frames(2);
  std::set<std::pair<std::string, float>> firsts;
  for (MyEnemySpawner* spawner : spawners) {
    std::vector<SceneObject*> made = Clones(spawner->Tag);
    ASSERT_EQ(made.size(), 1u);
    firsts.emplace(made.front()->Name(), made.front()->GetTransform().Position().x);
  }
  EXPECT_GT(firsts.size(), 1u);  // not all the template and point the draws start from
}

struct QuotaCase {
  int enemyCount;
};

class MyEnemySpawnerQuota : public MyEnemySpawnerTest,
                            public ::testing::WithParamInterface<QuotaCase> {};

// Even with every clone gone at once, the spawner stops at its quota; with a quota of 0 it stops
// on its first frame.
TEST_P(MyEnemySpawnerQuota, MakesEnemyCountClonesInAllAndThenStops) {
  MyEnemySpawner& spawner = MakeSpawner();
  spawner.enemyCount = GetParam().enemyCount;
  spawner.timeSpawn = 0.0f;
  int made = 0;
  Frames(1);
  EXPECT_EQ(spawner.Enabled, GetParam().enemyCount != 0);
  for (int i = 0; i < 30; ++i) {
    made += static_cast<int>(Clones().size());
    ClearClones();
    Frames(1);
  }
  EXPECT_EQ(made, GetParam().enemyCount);
  EXPECT_EQ(spawner.Count, GetParam().enemyCount);
  EXPECT_FALSE(spawner.Enabled);
}

INSTANTIATE_TEST_SUITE_P(Quotas, MyEnemySpawnerQuota,
                         ::testing::Values(QuotaCase{0}, QuotaCase{1}, QuotaCase{5}),
                         [](const auto& param) {
                           return "Quota" + std::to_string(param.param.enemyCount);
                         });

TEST_F(MyEnemySpawnerTest, EveryActiveObjectWithTheTagCountsAgainstTheLimit) {
  MyEnemySpawner& spawner = MakeSpawner();
  spawner.enemyCount = 4;
  spawner.timeSpawn = 0.0f;
  SceneObject& placed = Placed(kCloneTag);
  Placed(kCloneTag, false);  // inactive: not alive
  Placed("Enemy");           // another tag
  SceneObject& other = world.CreateObject("Other spawner's clone");
  other.SetTag(kCloneTag);
  RunSeconds(1.0f);
  // Two live ones were there: two clones fill the limit of four.
  EXPECT_EQ(spawner.Count, 2);
  EXPECT_TRUE(spawner.Enabled);
  world.Destroy(placed);
  other.SetActive(false);
  RunSeconds(1.0f);
  EXPECT_EQ(spawner.Count, 4);
  EXPECT_FALSE(spawner.Enabled);
}

TEST_F(MyEnemySpawnerTest, ADefaultSpawnerMakesTenEnemiesThreeSecondsApart) {
  SceneObject& object = world.CreateObject("Spawner");
  MyEnemySpawner& spawner = object.Add<MyEnemySpawner>();
  spawner.Objectman = {Template("Grunt")};
  spawner.positions = {engine::ObjectRef(world.CreateObject("Point"))};
  Steps(13, 0.25f);  // 3.25 s: the gap is over only just now
  EXPECT_TRUE(Clones("Enemy").empty());
  Steps(1, 0.25f);
  EXPECT_EQ(Clones("Enemy").size(), 1u);
  Steps(12, 0.25f);
  EXPECT_EQ(Clones("Enemy").size(), 1u);
  Steps(1, 0.25f);
  EXPECT_EQ(Clones("Enemy").size(), 2u);
  RunSeconds(60.0f);
  EXPECT_EQ(Clones("Enemy").size(), 10u);
  EXPECT_EQ(spawner.Count, 10);
  EXPECT_FALSE(spawner.Enabled);
}

TEST_F(MyEnemySpawnerTest, TimeScaleZeroHoldsTheSpawnerBack) {
  MakeSpawner().timeSpawn = 1.0f;
  Steps(1, 0.25f);
  world.SetTimeScale(0.0f);
  Steps(40, 0.25f);
  EXPECT_TRUE(Clones().empty());
  world.SetTimeScale(1.0f);
  Steps(4, 0.25f);  // scaled time 1.25 s: exactly one gap since the first frame
  EXPECT_TRUE(Clones().empty());
  Steps(1, 0.25f);
  EXPECT_EQ(Clones().size(), 1u);
}

TEST_F(MyEnemySpawnerTest, WhileEnabledIsClearNothingHappensNotEvenTheStop) {
  MyEnemySpawner& spawner = MakeSpawner();
  spawner.Enabled = false;
  spawner.timeSpawn = 0.0f;
  spawner.enemyCount = 0;
  RunSeconds(2.0f);
  EXPECT_TRUE(Clones().empty());
  spawner.Enabled = true;
  spawner.enemyCount = 2;
  RunSeconds(1.0f);
  EXPECT_EQ(Clones().size(), 2u);
}

struct BadDataCase {
  const char* label;
  bool templates;
  bool points;
  const char* error;
};

class MyEnemySpawnerBadData : public MyEnemySpawnerTest,
                              public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(MyEnemySpawnerBadData, AnEmptyListIsOneErrorLineAndTheSpawnerStops) {
  MyEnemySpawner& spawner = MakeSpawner();
  spawner.timeSpawn = 0.0f;
  if (!GetParam().templates) spawner.Objectman.clear();
  if (!GetParam().points) spawner.positions.clear();
  RunSeconds(1.0f);
  EXPECT_TRUE(Clones().empty());
  EXPECT_FALSE(spawner.Enabled);
  EXPECT_EQ(spawner.Count, 0);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MyEnemySpawnerBadData,
    ::testing::Values(
        BadDataCase{"NoTemplates", false, true,
                    "MyEnemySpawner on 'Spawner': 'Objectman' has no template at 0; the "
                    "spawner stops"},
        BadDataCase{"NoSpawnPoints", true, false,
                    "MyEnemySpawner on 'Spawner': 'positions' has no spawn point at 0; the "
                    "spawner stops"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(MyEnemySpawnerTest, ASpawnPointDestroyedInPlayIsAnErrorLineNotACrash) {
  MyEnemySpawner& spawner = MakeSpawner();
  spawner.timeSpawn = 0.0f;
  spawner.positions.resize(1);
  spawner.Enabled = false;
  Frames(1);
  world.Destroy(*spawner.positions[0]);
  Frames(1);
  spawner.Enabled = true;
  Frames(1);
  EXPECT_TRUE(Clones().empty());
  EXPECT_FALSE(spawner.Enabled);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"MyEnemySpawner on 'Spawner': 'positions' has "
                                                   "no spawn point at 0; the spawner stops"});
}

TEST_F(MyEnemySpawnerTest, ScenesSetItByTheseFields) {
  ExpectSceneFields("MyEnemySpawner",
                    {"Enabled", "Objectman", "positions", "timeSpawn", "enemyCount", "Tag",
                     "timetemp", "indexSpawn", "indexPosition", "Count"});
}

}  // namespace
}  // namespace game
