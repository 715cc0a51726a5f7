// The jet spawner: clones high above itself inside a square, counted in the session's
// jetCounter, stopping once at the level's total.

#include "enemies/JetSpawner.h"

#include <set>
#include <string>
#include <vector>

#include "enemies/SpawnerFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// Runs a jet spawner in a test world and checks where its clones appear, which template each one
// copies, and when it waits or stops. MakeSpawner puts both limits out of reach, so a test can
// lower the one it studies. The limits act differently: enemyCount is held against the live tagged
// objects and only pauses spawning, while TotalEnemy is held against the shared jetCounter and
// clears Enabled. A spawner's first frame only draws a template and starts the gap, so with
// timeSpawn 0 clones come from the second frame on, one a frame.
class JetSpawnerTest : public SpawnerTest {
 protected:
  // A spawner with two templates, counting "Clone", with room for many and a total out of reach.
  JetSpawner& MakeSpawner(const std::string& name = "Jets") {
    SceneObject& object = world.CreateObject(name);
    JetSpawner& spawner = object.Add<JetSpawner>();
    spawner.Objectman = {Template("Fighter"), Template("Bomber")};
    spawner.Tag = kCloneTag;
    spawner.enemyCount = 100000;
    spawner.TotalEnemy = 100000;
    return spawner;
  }

  // Clearing clones does not lower this count. Tests that expect an exact number rely on it being
  // 0 when they begin.
  static int JetCounter() { return GameManager::Instance().jetCounter; }
};

struct OffsetCase {
  int radius;
  int lowest;  // of each horizontal offset
  int highest;
};

class JetSpawnerOffsets : public JetSpawnerTest,
                          public ::testing::WithParamInterface<OffsetCase> {};

// The offsets run from -radius to radius - 1 on each horizontal axis, both ends reached;
// radius 0 puts every clone straight above. The spawner's world position is the centre.
TEST_P(JetSpawnerOffsets, ClonesAppearInTheSquareOneHundredAndFiftyUp) {
  // The moved and turned parent tells world axes from local ones. Base height 3 plus 2 puts the
  // centre at 5 and the clones at 155. Were the offsets turned with the parent by 90 degrees, one
  // axis would run from -9 to 10 instead of -10 to 9.
  SceneObject& base = world.CreateObject("Base");
  base.GetTransform().SetLocalPosition({-40.0f, 3.0f, 12.0f});
  base.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  JetSpawner& spawner = MakeSpawner();
  spawner.Object().SetParent(&base, false);
  spawner.Object().GetTransform().SetLocalPosition({5.0f, 2.0f, -7.0f});
  spawner.radius = GetParam().radius;
  spawner.timeSpawn = 0.0f;
  const glm::vec3 centre = spawner.GetTransform().Position();
  RunSeconds(10.0f);
  std::set<int> xs;
  std::set<int> zs;
  for (SceneObject* clone : Clones()) {
    const glm::vec3 offset = clone->GetTransform().Position() - centre;
    EXPECT_FLOAT_EQ(offset.y, 150.0f);
    xs.insert(static_cast<int>(std::lround(offset.x)));
    zs.insert(static_cast<int>(std::lround(offset.z)));
    EXPECT_NEAR(offset.x, std::round(offset.x), 1e-3f);
    EXPECT_NEAR(offset.z, std::round(offset.z), 1e-3f);
  }
  // Ten seconds are 600 frames, and the first one only draws.
  ASSERT_EQ(Clones().size(), 599u);
  for (const std::set<int>* axis : {&xs, &zs}) {
    EXPECT_EQ(*axis->begin(), GetParam().lowest);
    EXPECT_EQ(*axis->rbegin(), GetParam().highest);
    // As many different values as the range is wide means no gaps: radius 10 needs 9 - (-10) + 1 =
    // 20.
    EXPECT_EQ(static_cast<int>(axis->size()), GetParam().highest - GetParam().lowest + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Radii, JetSpawnerOffsets,
                         ::testing::Values(OffsetCase{10, -10, 9}, OffsetCase{1, -1, 0},
                                           OffsetCase{0, 0, 0}),
                         [](const auto& param) {
                           return "Radius" + std::to_string(param.param.radius);
                         });

TEST_F(JetSpawnerTest, EachCloneIsTheDrawnTemplateUprightLooseAndTagged) {
  JetSpawner& spawner = MakeSpawner();
  spawner.timeSpawn = 0.0f;
  spawner.GetTransform().SetLocalEulerAngles({20.0f, 70.0f, 0.0f});
  Frames(1);
  std::set<int> drawn;
  for (int i = 0; i < 30; ++i) {
    // Read before the frame that uses it: the spawner makes its clone from the index drawn earlier
    // and then draws the next, so afterwards indexSpawn no longer tells what was made.
    const int templ = spawner.indexSpawn;
    drawn.insert(templ);
    ClearClones();
    Frames(1);
    std::vector<SceneObject*> made = Clones();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->Name(), spawner.Objectman[templ]->Name());
    EXPECT_TRUE(IsIdentity(made.front()->GetTransform().Rotation()));
    EXPECT_EQ(made.front()->Parent(), nullptr);
    EXPECT_TRUE(made.front()->ActiveInHierarchy());
  }
  EXPECT_EQ(drawn.size(), 2u);
  // One for each pass of the loop: the frame before it made no clone, and ClearClones leaves the
  // counter alone.
  EXPECT_EQ(JetCounter(), 30);
}

// Spawners made together draw apart: the first clone of each comes from its first-frame draw.
TEST_F(JetSpawnerTest, TheFirstCloneIsDrawnOnTheFirstFrameToo) {
  std::vector<JetSpawner*> spawners;
  for (int i = 0; i < 20; ++i) {
    JetSpawner& spawner = MakeSpawner();
    spawner.timeSpawn = 0.0f;
    spawner.Tag = "Clone" + std::to_string(i);
    spawners.push_back(&spawner);
  }
  Frames(2);
  std::set<std::string> firsts;
  for (JetSpawner* spawner : spawners) {
    std::vector<SceneObject*> made = Clones(spawner->Tag);
    ASSERT_EQ(made.size(), 1u);
    firsts.insert(made.front()->Name());
  }
  // Both names among twenty first clones show that the index was drawn; an undrawn one would give
  // all twenty the same name.
  EXPECT_EQ(firsts.size(), 2u);
}

struct TotalCase {
  const char* label;
  int jetCounterBefore;  // made earlier in the level by another jet spawner
  int TotalEnemy;
  int made;  // by this spawner before it stops
};

class JetSpawnerTotal : public JetSpawnerTest, public ::testing::WithParamInterface<TotalCase> {};

// With every clone gone at once, the spawner runs until the level's count reaches its total,
// and stops on the first frame when the count is there already.
TEST_P(JetSpawnerTotal, StopsOnceTheLevelsJetCounterReachesTotalEnemy) {
  GameManager::Instance().jetCounter = GetParam().jetCounterBefore;
  JetSpawner& spawner = MakeSpawner();
  spawner.timeSpawn = 0.0f;
  spawner.TotalEnemy = GetParam().TotalEnemy;
  int made = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    made += static_cast<int>(Clones().size());
    ClearClones();
  }
  EXPECT_EQ(made, GetParam().made);
  EXPECT_EQ(JetCounter(), GetParam().TotalEnemy);
  EXPECT_FALSE(spawner.Enabled);
  EXPECT_TRUE(spawner.once);
}

INSTANTIATE_TEST_SUITE_P(Totals, JetSpawnerTotal,
                         ::testing::Values(TotalCase{"AtTheTotalAlready", 0, 0, 0},
                                           TotalCase{"OneToGo", 0, 1, 1},
                                           TotalCase{"FromZero", 0, 6, 6},
                                           TotalCase{"SharedWithAnother", 4, 6, 2}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(JetSpawnerTest, SwitchedOnAgainAfterItsStopItNeverStopsAgain) {
  JetSpawner& spawner = MakeSpawner();
  spawner.timeSpawn = 0.0f;
  spawner.TotalEnemy = 2;
  RunSeconds(1.0f);
  ASSERT_FALSE(spawner.Enabled);
  ASSERT_EQ(Clones().size(), 2u);
  spawner.Enabled = true;  // as the flight start does
  RunSeconds(1.0f);
  EXPECT_TRUE(spawner.Enabled);
  // The 2 from before plus one for each of the 60 frames in this second: the spawner has already
  // had its first frame, so none is spent on drawing, and the passed total no longer holds it.
  EXPECT_EQ(JetCounter(), 62);
  EXPECT_EQ(Clones().size(), 62u);
}

TEST_F(JetSpawnerTest, EveryActiveObjectWithTheTagCountsAgainstTheLimit) {
  JetSpawner& spawner = MakeSpawner();
  spawner.enemyCount = 3;
  spawner.timeSpawn = 0.0f;
  SceneObject& placed = Placed(kCloneTag);
  Placed(kCloneTag, false);
  Placed("Enemy");
  RunSeconds(1.0f);
  // The active placed object takes one of the three places; the inactive one and the one tagged
  // "Enemy" take none. Destroying it below frees its place for a third clone.
  EXPECT_EQ(JetCounter(), 2);
  world.Destroy(placed);
  RunSeconds(1.0f);
  EXPECT_EQ(JetCounter(), 3);
  EXPECT_TRUE(spawner.Enabled);  // only the total stops it
}

TEST_F(JetSpawnerTest, ADefaultSpawnerSendsTenEnemiesThreeSecondsApartAroundItself) {
  SceneObject& object = world.CreateObject("Jets");
  JetSpawner& spawner = object.Add<JetSpawner>();
  spawner.Objectman = {Template("Fighter")};
  Steps(13, 0.25f);  // 3.25 s: the gap is over only just now
  EXPECT_TRUE(Clones("Enemy").empty());
  Steps(1, 0.25f);
  EXPECT_EQ(Clones("Enemy").size(), 1u);
  // The first clone came at 3.5 s, so these steps end at 6.5 s, exactly 3 s later and not yet more
  // than the gap.
  Steps(12, 0.25f);
  EXPECT_EQ(Clones("Enemy").size(), 1u);
  Steps(1, 0.25f);
  EXPECT_EQ(Clones("Enemy").size(), 2u);
  RunSeconds(60.0f);
  EXPECT_EQ(JetCounter(), 10);
  EXPECT_FALSE(spawner.Enabled);
  for (SceneObject* clone : Clones("Enemy")) {
    const glm::vec3 at = clone->GetTransform().Position();
    EXPECT_GE(at.x, -10.0f);
    EXPECT_LE(at.x, 9.0f);
    EXPECT_GE(at.z, -10.0f);
    EXPECT_LE(at.z, 9.0f);
  }
}

TEST_F(JetSpawnerTest, ADefaultSpawnerHoldsAtTenLiveEnemiesBeforeItsTotal) {
  SceneObject& object = world.CreateObject("Jets");
  JetSpawner& spawner = object.Add<JetSpawner>();
  spawner.Objectman = {Template("Fighter")};
  spawner.TotalEnemy = 50;
  spawner.timeSpawn = 0.0f;
  RunSeconds(1.0f);
  // 59 frames could have spawned, but ten live clones fill the default enemyCount. The counter is
  // still short of 50, so Enabled stays set.
  EXPECT_EQ(JetCounter(), 10);
  EXPECT_TRUE(spawner.Enabled);
}

TEST_F(JetSpawnerTest, TimeScaleZeroHoldsTheSpawnerBack) {
  MakeSpawner().timeSpawn = 1.0f;
  Steps(1, 0.25f);
  world.SetTimeScale(0.0f);
  Steps(40, 0.25f);
  EXPECT_TRUE(Clones().empty());
  world.SetTimeScale(1.0f);
  // The gap runs on scaled time: the first frame was at 0.25 s, the 40 frozen steps added nothing,
  // and these four reach 1.25 s, exactly the gap and so still too early.
  Steps(4, 0.25f);
  EXPECT_TRUE(Clones().empty());
  Steps(1, 0.25f);
  EXPECT_EQ(Clones().size(), 1u);
}

TEST_F(JetSpawnerTest, WhileEnabledIsClearNothingHappensNotEvenTheStop) {
  JetSpawner& spawner = MakeSpawner();
  spawner.Enabled = false;
  spawner.timeSpawn = 0.0f;
  // A total of 0 would stop an enabled spawner on its first frame, so once staying false shows
  // that the check was skipped too.
  spawner.TotalEnemy = 0;
  RunSeconds(1.0f);
  EXPECT_TRUE(Clones().empty());
  EXPECT_FALSE(spawner.once);
}

TEST_F(JetSpawnerTest, NoTemplatesIsOneErrorLineAndTheSpawnerStops) {
  JetSpawner& spawner = MakeSpawner("Level1");
  spawner.Objectman.clear();
  spawner.timeSpawn = 0.0f;
  RunSeconds(1.0f);
  EXPECT_FALSE(spawner.Enabled);
  EXPECT_EQ(JetCounter(), 0);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"JetSpawner on 'Level1': 'Objectman' has no "
                                                   "template at 0; the spawner stops"});
}

TEST_F(JetSpawnerTest, ScenesSetItByTheseFields) {
  // Scenes refer to these fields by name, the running state in timetemp, indexSpawn and once
  // included, so a rename reaches beyond the class.
  ExpectSceneFields("JetSpawner", {"Enabled", "Objectman", "timeSpawn", "enemyCount", "TotalEnemy",
                                   "radius", "Tag", "timetemp", "indexSpawn", "once"});
}

}  // namespace
}  // namespace game
