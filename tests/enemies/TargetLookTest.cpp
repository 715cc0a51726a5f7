/*
 * Checks how a mount picks a target, turns towards it and lets go of it. One typed suite runs the
 * same steps on the turret and the boat's gun mount, while a table of cases tests the search on
 * the turret alone. Game time moves only through Frames, one 64th of a second per frame at time
 * scale 1, and the frame that finds a target does not yet turn the mount. Objects must therefore
 * be placed before the frame whose search should see them, and a turn shows one frame later.
 */
#include "enemies/TargetLook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TurretFixture.h"
#include "enemies/AILookBoat.h"
#include "enemies/AILookUpdated.h"
#include "platform/engine/GlmExpect.h"

namespace game {
namespace {

// What the turret and the boat's gun mount share, on each: a mount at the origin facing +z.
template <class Mount>
class TargetLookTest : public TurretTest {
 protected:
  // Declared before mount, whose initialiser uses it: members are initialised in order of
  // declaration.
  engine::SceneObject& mountObject = world.CreateObject("Mount");
  Mount& mount = mountObject.Add<Mount>();

  // Heading in degrees about the vertical axis: 0 faces +z, 90 faces +x and 180 faces -z.
  float Yaw() const { return mountObject.GetTransform().EulerAngles().y; }
};

using Mounts = ::testing::Types<AILookUpdated, AILookBoat>;
// Each typed test runs once per mount type. The fixture is a dependent base there, so its members
// have to be reached through this->.
TYPED_TEST_SUITE(TargetLookTest, Mounts);

TYPED_TEST(TargetLookTest, TurnsTowardsTheTargetByANormalisedLinearShareOfThreeTimesTheStep) {
  this->Thing("Enemy", {10.0f, 0.0f, 0.0f});
  this->Frames(1);  // finds it
  EXPECT_EQ(this->Yaw(), 0.0f);
  this->Frames(1);
  // A share of 3/64 of a quarter turn, taken linearly and normalised: 3.85 degrees, where a
  // spherical share would give 4.22.
  EXPECT_NEAR(this->Yaw(), 3.8496f, 1e-3f);
  // Each turn covers only a share of the angle left, so the heading closes in on 90 gradually,
  // hence the tolerance. The run also outlasts the three seconds a target is kept, so the target
  // is dropped and found again on the way without the heading being lost.
  this->Frames(200);
  EXPECT_NEAR(this->Yaw(), 90.0f, 1e-2f);
}

// The offset to the target is (0, 0, -10), a heading of 180. Measured from the origin instead, the
// same target would lie at about 51 degrees.
TYPED_TEST(TargetLookTest, TurnsFromWhereItStands) {
  this->mountObject.GetTransform().SetPosition({50.0f, 0.0f, 50.0f});
  this->Thing("Enemy", {50.0f, 0.0f, 40.0f});  // behind it, though ahead of the origin
  this->Frames(300);
  EXPECT_NEAR(this->Yaw(), 180.0f, 1e-2f);
}

// Without the cap at 1, a share of 1.5 would swing the mount past its target, to about 124
// degrees.
TYPED_TEST(TargetLookTest, ALongFrameTurnsAllTheWayAndNoFurther) {
  this->Thing("Enemy", {10.0f, 0.0f, 0.0f});
  this->Frames(1);
  this->world.SetTimeScale(32.0f);  // half a second a frame: a share of 1.5, taken as 1
  this->Frames(1);
  EXPECT_TRUE(engine::SameAngles(this->mountObject.GetTransform().EulerAngles(), {0, 90, 0}));
}

TYPED_TEST(TargetLookTest, KeepsATargetForThreeSecondsThenLooksAgain) {
  engine::SceneObject& enemy = this->Thing("Enemy", {0.0f, 0.0f, 50.0f});
  this->Frames(1);
  const float chosen = this->Now();
  EXPECT_EQ(this->mount.target.Get(), &enemy);
  EXPECT_EQ(this->mount.timeAIattack, chosen);

  // 192 frames of 1/64 s make 3 s, and such steps are exact in binary, so the times can be
  // compared for equality. The limit is strict: the target goes on frame 193, and the new search
  // waits for frame 194.
  this->Frames(192);  // exactly 3 s after it was chosen: kept
  EXPECT_EQ(this->Now(), chosen + 3.0f);
  EXPECT_EQ(this->mount.target.Get(), &enemy);
  this->Frames(1);  // past 3 s, though still in reach
  EXPECT_FALSE(this->mount.target);
  this->Frames(1);  // the search runs again and finds it again
  EXPECT_EQ(this->mount.target.Get(), &enemy);
  EXPECT_EQ(this->mount.timeAIattack, this->Now());
}

// The 200 frames come to 3.125 s, enough for the expiry and the search after it. A destroyed
// target costs no such extra frame: the loss is noticed and the search run in the same frame,
// which the last check on timeAIattack shows. First then wins over the search's other outcomes
// because it is active again.
TYPED_TEST(TargetLookTest, AnInactiveTargetIsKeptItsThreeSecondsAndADestroyedOneDroppedAtOnce) {
  engine::SceneObject& first = this->Thing("First", {0.0f, 0.0f, 10.0f});
  engine::SceneObject& second = this->Thing("Second", {20.0f, 0.0f, 0.0f});
  this->Frames(1);
  ASSERT_EQ(this->mount.target.Get(), &first);
  first.SetActive(false);
  this->Frames(100);
  EXPECT_EQ(this->mount.target.Get(), &first);
  this->Frames(100);  // its time is out; the search passes over it
  EXPECT_EQ(this->mount.target.Get(), &second);

  this->world.Destroy(second);
  this->Frames(1);  // gone at the end of that frame
  first.SetActive(true);
  this->Frames(1);
  EXPECT_EQ(this->mount.target.Get(), &first);
  EXPECT_EQ(this->mount.timeAIattack, this->Now());
}

TYPED_TEST(TargetLookTest, TimeScaleZeroFreezesTheTurnAndTheMemory) {
  engine::SceneObject& enemy = this->Thing("Enemy", {10.0f, 0.0f, 0.0f});
  this->Frames(2);
  const float yaw = this->Yaw();
  this->world.SetTimeScale(0.0f);
  // Ten seconds' worth of frames at normal speed, well past the three-second limit, so keeping the
  // target shows that its age is counted in scaled time.
  this->Frames(64 * 10);
  EXPECT_EQ(this->Yaw(), yaw);
  EXPECT_EQ(this->mount.target.Get(), &enemy);
  this->world.SetTimeScale(1.0f);
  this->Frames(1);
  EXPECT_GT(this->Yaw(), yaw);
}

TYPED_TEST(TargetLookTest, SearchesEveryFrameUntilSomethingComesWithinReach) {
  this->Frames(5);
  EXPECT_FALSE(this->mount.target);
  engine::SceneObject& late = this->Thing("Late", {0.0f, 0.0f, 999.0f});
  this->Frames(1);
  EXPECT_EQ(this->mount.target.Get(), &late);
}

// With no offset there is no direction to turn to, so the heading of 30 degrees must survive
// rather than snap to a default or become invalid.
TYPED_TEST(TargetLookTest, StandingOnItsTargetItKeepsItsHeading) {
  this->mountObject.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  this->Thing("Enemy", {0.0f, 0.0f, 0.0f});
  this->Frames(10);
  EXPECT_NEAR(this->Yaw(), 30.0f, 1e-3f);
}

// The search, on a turret at the origin: which object it chooses.
struct Candidate {
  const char* name;
  const char* tag;
  glm::vec3 position;
  bool active = true;
};

struct SearchCase {
  const char* name;
  std::vector<std::string> tags;
  float distance;
  std::vector<Candidate> candidates;  // made in this order
  const char* chosen;                 // nullptr: none

  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }
};

class TargetSearchTest : public TurretTest, public ::testing::WithParamInterface<SearchCase> {};

// Distance decides only within one tag; between tags the later one wins if it has anything in
// reach. With the tags Enemy then Player and a reach of 100, a player at 50 beats an enemy at 5,
// but one at 150 leaves the enemy chosen.
TEST_P(TargetSearchTest, ChoosesTheNearestInReachOfTheLastTagThatHasOne) {
  auto& turret = world.CreateObject("Turret").Add<AILookUpdated>();
  turret.TargetTag = GetParam().tags;
  turret.Distance = GetParam().distance;
  for (const Candidate& c : GetParam().candidates) {
    Thing(c.name, c.position, c.tag).SetActive(c.active);
  }
  Frames(1);
  const engine::SceneObject* chosen = turret.target.Get();
  if (!GetParam().chosen) {
    // The streamed message is evaluated only when the check fails, that is when chosen is not
    // null, so the dereference is sound.
    EXPECT_EQ(chosen, nullptr) << chosen->Name();
  } else {
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Name(), GetParam().chosen);
  }
}

const std::vector<std::string> kEnemy{"Enemy"};
const std::vector<std::string> kEnemyThenPlayer{"Enemy", "Player"};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetSearchTest,
    ::testing::Values(
        SearchCase{"nearest_of_a_tag",
                   kEnemy,
                   1000.0f,
                   {{"far", "Enemy", {0, 0, 30}}, {"near", "Enemy", {5, 0, 0}}},
                   "near"},
        SearchCase{"first_found_on_equal_distances",
                   kEnemy,
                   1000.0f,
                   {{"first", "Enemy", {5, 0, 0}}, {"second", "Enemy", {0, 0, 5}}},
                   "first"},
        SearchCase{"exactly_at_the_distance_never",
                   kEnemy,
                   10.0f,
                   {{"edge", "Enemy", {0, 0, 10}}},
                   nullptr},
        SearchCase{"just_inside_the_distance",
                   kEnemy,
                   10.0f,
                   {{"inside", "Enemy", {0, 0, 9.99f}}},
                   "inside"},
        SearchCase{"a_later_tag_in_reach_wins_though_farther",
                   kEnemyThenPlayer,
                   100.0f,
                   {{"enemy", "Enemy", {0, 0, 5}}, {"player", "Player", {0, 0, 50}}},
                   "player"},
        SearchCase{"a_later_tag_out_of_reach_leaves_the_choice",
                   kEnemyThenPlayer,
                   100.0f,
                   {{"enemy", "Enemy", {0, 0, 5}}, {"player", "Player", {0, 0, 150}}},
                   "enemy"},
        SearchCase{"inactive_objects_are_not_seen",
                   kEnemy,
                   1000.0f,
                   {{"hidden", "Enemy", {0, 0, 5}, false}, {"shown", "Enemy", {0, 0, 50}}},
                   "shown"},
        SearchCase{
            "other_tags_are_not_seen", kEnemy, 1000.0f, {{"player", "Player", {0, 0, 5}}}, nullptr},
        SearchCase{"no_tags_nothing_seen", {}, 1000.0f, {{"enemy", "Enemy", {0, 0, 5}}}, nullptr},
        SearchCase{"the_default_reach_is_1000",
                   kEnemy,
                   1000.0f,
                   {{"edge", "Enemy", {0, 0, 1000}}, {"inside", "Enemy", {0, 0, -999}}},
                   "inside"}),
    [](const ::testing::TestParamInfo<SearchCase>& c) { return std::string(c.param.name); });

// The vectors are compared in order, so reordering the registered fields fails this as surely as
// adding or removing one.
TEST_F(TurretTest, TheMountsComeWithTheirCodeDefaultsAndFieldsForTheScene) {
  for (const char* type : {"AILookUpdated", "AILookBoat"}) {
    SCOPED_TRACE(type);
    const engine::TypeInfo* info = registry.Find(type);
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields;
    for (const engine::FieldInfo& field : info->fields) fields.push_back(field.name);
    std::vector<std::string> expected{"TargetTag", "Distance", "target", "timeAIattack"};
    if (std::string(type) == "AILookUpdated") expected.emplace_back("weapon");
    EXPECT_EQ(fields, expected);
  }
  const AILookBoat boat;
  EXPECT_EQ(boat.TargetTag, std::vector<std::string>{"Enemy"});
  EXPECT_EQ(boat.Distance, 1000.0f);
}

}  // namespace
}  // namespace game
