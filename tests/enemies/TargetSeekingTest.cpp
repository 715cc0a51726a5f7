// What the three seekers share: the search by tag, the range check on every fifth frame, the
// inactive target dropped in its frame, the chase, and the disable step.

#include <string>
#include <vector>

#include "EnemyFixture.h"

namespace game {
namespace {

struct Placed {
  std::string name;
  std::string tag;
  float x;
  bool active = true;
};

struct SearchCase {
  const char* what;
  float range;
  std::vector<std::string> tags;
  std::vector<Placed> objects;  // made in this order, which is the order the search finds them
  std::string chosen;           // empty: none
};

std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
  return out << c.what;
}

class TargetSearch : public EnemyTest, public ::testing::WithParamInterface<SearchCase> {};

// The first range check finds no target and runs the search.
TEST_P(TargetSearch, ChoosesByTagOrderAndStrictDistance) {
  const SearchCase& c = GetParam();
  Enemy e = MakeEnemy(Kind::Enemy, c.range, c.tags);
  for (const Placed& p : c.objects) MakeTarget(p.name, p.tag, p.x).SetActive(p.active);
  UntilCount(e, 5);
  EXPECT_EQ(TargetName(e), c.chosen);
  EXPECT_FALSE(e.seeker->once);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetSearch,
    ::testing::Values(
        SearchCase{"the nearest of a tag",
                   10.0f,
                   {"Player"},
                   {{"Far", "Player", 8.0f}, {"Near", "Player", -5.0f}},
                   "Near"},
        SearchCase{"one at exactly range is never chosen",
                   10.0f,
                   {"Player"},
                   {{"Edge", "Player", 10.0f}},
                   ""},
        SearchCase{"one just inside range", 10.0f, {"Player"}, {{"Edge", "Player", 9.99f}}, "Edge"},
        SearchCase{"equal distances go to the first found",
                   10.0f,
                   {"Player"},
                   {{"First", "Player", 5.0f}, {"Second", "Player", -5.0f}},
                   "First"},
        SearchCase{"a later tag beats a nearer earlier one",
                   10.0f,
                   {"Player", "Ally"},
                   {{"Hero", "Player", 2.0f}, {"Friend", "Ally", 9.0f}},
                   "Friend"},
        SearchCase{"a later tag with nothing in range keeps the earlier choice",
                   10.0f,
                   {"Player", "Ally"},
                   {{"Hero", "Player", 2.0f}, {"Friend", "Ally", 12.0f}},
                   "Hero"},
        SearchCase{"a tag nobody carries is passed over",
                   10.0f,
                   {"Ghost", "Player"},
                   {{"Hero", "Player", 4.0f}},
                   "Hero"},
        SearchCase{"objects of other tags are ignored",
                   10.0f,
                   {"Player"},
                   {{"Crate", "Untagged", 1.0f}, {"Hero", "Player", 6.0f}},
                   "Hero"},
        SearchCase{"inactive objects are not found",
                   10.0f,
                   {"Player"},
                   {{"Asleep", "Player", 1.0f, false}, {"Hero", "Player", 6.0f}},
                   "Hero"},
        SearchCase{"no tags", 10.0f, {}, {{"Hero", "Player", 1.0f}}, ""},
        SearchCase{"range 0", 0.0f, {"Player"}, {{"Hero", "Player", 0.0f}}, ""}));

// The range check runs on the 5th, 10th, ... frame only: the first finds the target, the next
// attacks it.
TEST_P(EachSeeker, ChoosesOnTheFifthFrameAndAttacksOnTheTenth) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  MakeTarget("Hero", "Player", 5.0f);
  LeavePatrol(kind, e);

  UntilCount(e, 4);
  EXPECT_EQ(TargetName(e), "");
  EXPECT_FALSE(BackOnPatrol(kind, e));

  Frames(1);
  EXPECT_EQ(TargetName(e), "Hero");
  EXPECT_TRUE(BackOnPatrol(kind, e));

  UntilCount(e, 9);
  EXPECT_FALSE(e.seeker->once);
  EXPECT_FALSE(e.seeker->moveTowardsTarget);

  Frames(1);
  EXPECT_TRUE(Attacking(kind, e));
  EXPECT_EQ(TargetName(e), "Hero");
}

TEST_P(EachSeeker, ATargetAtExactlyRangeIsStillAttackedAndOnlyGivenUpBeyondIt) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  engine::SceneObject& hero = MakeTarget("Hero", "Player", 5.0f);
  UntilCount(e, 10);
  MoveTo(hero, 10.0f);
  UntilCount(e, 15);
  EXPECT_TRUE(Attacking(kind, e));
  EXPECT_EQ(TargetName(e), "Hero");

  MoveTo(hero, 10.01f);
  UntilCount(e, 19);
  EXPECT_TRUE(Attacking(kind, e));
  Frames(1);
  EXPECT_TRUE(BackOnPatrol(kind, e));
  EXPECT_EQ(TargetName(e), "");
}

// Holding: the chosen target is out of range but stays chosen, no other is searched for, and the
// enemy goes on patrolling until the target comes back.
TEST_P(EachSeeker, ATargetThatLeavesBeforeItIsAttackedIsKeptAndNotAttacked) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  engine::SceneObject& hero = MakeTarget("Hero", "Player", 5.0f);
  UntilCount(e, 5);
  ASSERT_EQ(TargetName(e), "Hero");
  MoveTo(hero, 20.0f);
  MakeTarget("Other", "Player", 3.0f);
  LeavePatrol(kind, e);

  UntilCount(e, 15);
  EXPECT_EQ(TargetName(e), "Hero");
  EXPECT_FALSE(e.seeker->once);
  EXPECT_FALSE(e.seeker->moveTowardsTarget);
  EXPECT_FALSE(BackOnPatrol(kind, e));  // no loss ran

  MoveTo(hero, 4.0f);
  UntilCount(e, 20);
  EXPECT_TRUE(Attacking(kind, e));
  EXPECT_EQ(TargetName(e), "Hero");
}

TEST_P(EachSeeker, AnAttackedTargetThatLeavesTheRangeIsGivenUpForAnotherInRange) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  engine::SceneObject& hero = MakeTarget("Hero", "Player", 5.0f);
  MakeTarget("Other", "Player", -8.0f);
  UntilCount(e, 10);
  ASSERT_TRUE(Attacking(kind, e));
  MoveTo(hero, 30.0f);

  UntilCount(e, 14);
  EXPECT_TRUE(Attacking(kind, e));
  EXPECT_EQ(TargetName(e), "Hero");
  Frames(1);
  EXPECT_TRUE(BackOnPatrol(kind, e));
  EXPECT_EQ(TargetName(e), "Other");
  UntilCount(e, 20);
  EXPECT_TRUE(Attacking(kind, e));
}

// The inactive check runs every frame, not only on the fifth; a parent going inactive counts.
TEST_P(EachSeeker, ATargetMadeInactiveIsDroppedInThatFrameWithANewSearch) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  engine::SceneObject& squad = world.CreateObject("Squad");
  engine::SceneObject& hero = MakeTarget("Hero", "Player", 5.0f);
  hero.SetParent(&squad);
  MakeTarget("Other", "Player", -8.0f);
  UntilCount(e, 11);
  ASSERT_TRUE(Attacking(kind, e));

  squad.SetActive(false);
  Frames(1);
  EXPECT_EQ(e.seeker->count, 12);
  EXPECT_TRUE(BackOnPatrol(kind, e));
  EXPECT_EQ(TargetName(e), "Other");
}

TEST_P(EachSeeker, ADestroyedTargetIsGivenUpOnTheNextFifthFrame) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  engine::SceneObject& hero = MakeTarget("Hero", "Player", 5.0f);
  MakeTarget("Other", "Player", -8.0f);
  UntilCount(e, 11);
  world.Destroy(hero);
  Frames(1);  // gone at the end of it

  UntilCount(e, 14);
  EXPECT_EQ(TargetName(e), "");
  EXPECT_TRUE(Attacking(kind, e));
  Frames(1);
  EXPECT_TRUE(BackOnPatrol(kind, e));
  EXPECT_EQ(TargetName(e), "Other");
}

// Whatever the scene data holds, the frames are counted from the first one and no attack is
// under way, so a target it names is attacked on the fifth frame.
TEST_P(EachSeeker, TheFirstFrameStartsTheCountAndClearsTheAttack) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  e.seeker->currentTarget = MakeTarget("Hero", "Player", 5.0f);
  e.seeker->count = 3;
  e.seeker->once = true;
  Frames(4);
  EXPECT_EQ(e.seeker->count, 4);
  EXPECT_FALSE(e.seeker->once);
  EXPECT_FALSE(e.seeker->moveTowardsTarget);
  Frames(1);
  EXPECT_TRUE(Attacking(kind, e));
}

// With no tags, or range 0, nothing is ever chosen and the loss runs again on every check.
TEST_P(EachSeeker, WithoutTagsOrRangeTheLossRunsAgainEveryFifthFrame) {
  const Kind kind = GetParam();
  Enemy untagged = MakeEnemy(kind, 10.0f, {}, {}, "Untagged");
  Enemy blind = MakeEnemy(kind, 0.0f, {"Player"}, {}, "Blind");
  MakeTarget("Hero", "Player", 0.0f);
  for (int check = 5; check <= 15; check += 5) {
    SCOPED_TRACE(check);
    for (const Enemy* e : {&untagged, &blind}) LeavePatrol(kind, *e);
    UntilCount(untagged, check - 1);
    for (const Enemy* e : {&untagged, &blind}) EXPECT_FALSE(BackOnPatrol(kind, *e));
    Frames(1);
    for (const Enemy* e : {&untagged, &blind}) {
      EXPECT_TRUE(BackOnPatrol(kind, *e));
      EXPECT_EQ(TargetName(*e), "");
    }
  }
}

TEST_P(EachSeeker, TheAgentChasesTheTargetOnlyWhileAttackingWithItsAgentEnabled) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  engine::SceneObject& hero = MakeTarget("Hero", "Player", 5.0f);
  UntilCount(e, 9);
  EXPECT_EQ(e.agent->Destination(), glm::vec3(0.0f));  // chosen, not attacked
  Frames(1);
  EXPECT_EQ(e.agent->Destination(), glm::vec3(5.0f, 0.0f, 0.0f));
  MoveTo(hero, 6.0f);
  Frames(1);
  EXPECT_EQ(e.agent->Destination(), glm::vec3(6.0f, 0.0f, 0.0f));

  e.agent->SetEnabled(false);
  MoveTo(hero, 7.0f);
  Frames(1);
  EXPECT_EQ(e.agent->Destination(), glm::vec3(6.0f, 0.0f, 0.0f));
}

// Disabling clears the target and nothing else; frames while disabled are not counted, so the
// next check comes five running frames after the enable.
TEST_P(EachSeeker, DisablingClearsTheTargetOnly) {
  const Kind kind = GetParam();
  Enemy e = MakeEnemy(kind, 10.0f, {"Player"});
  MakeTarget("Hero", "Player", 5.0f);
  UntilCount(e, 10);
  ASSERT_TRUE(Attacking(kind, e));

  e.seeker->SetEnabled(false);
  EXPECT_EQ(TargetName(e), "");
  EXPECT_TRUE(Attacking(kind, e));
  Frames(7);
  EXPECT_EQ(e.seeker->count, 10);

  e.seeker->SetEnabled(true);
  Frames(4);
  EXPECT_TRUE(Attacking(kind, e));
  Frames(1);
  EXPECT_EQ(e.seeker->count, 15);
  EXPECT_TRUE(BackOnPatrol(kind, e));
  EXPECT_EQ(TargetName(e), "Hero");
  UntilCount(e, 20);
  EXPECT_TRUE(Attacking(kind, e));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachSeeker, ::testing::Values(Kind::Enemy, Kind::Boss, Kind::Boat));

}  // namespace
}  // namespace game
