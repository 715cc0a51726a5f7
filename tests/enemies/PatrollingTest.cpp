// The patrols: waypoints drawn at random, decisions drawn at random that last a random time of
// scaled game time, the stand and jump decisions holding the enemy in place.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EnemyFixture.h"

namespace game {
namespace {

class PatrolTest : public EnemyTest {
 protected:
  struct Walker {
    engine::SceneObject* object;
    nav::NavAgent* agent;
    Patrol* patrol;
    anim::AnimationController* anim;
  };

  // A patrolling enemy at the origin, its waypoints at `points`.
  Walker MakeWalker(Kind kind, const std::vector<glm::vec3>& points, float speed = 3.5f) {
    engine::SceneObject& object = world.CreateObject(kind == Kind::Boss ? "Boss" : "Grunt");
    auto& agent = object.Add<nav::NavAgent>();
    agent.speed = speed;
    agent.acceleration = 1000.0f;
    Patrol* patrol = kind == Kind::Boss ? static_cast<Patrol*>(&object.Add<BossPatrolling>())
                                        : &object.Add<EnemyPatrolling>();
    for (size_t i = 0; i < points.size(); ++i) {
      engine::SceneObject& point = world.CreateObject("Point" + std::to_string(i));
      point.GetTransform().SetPosition(points[i]);
      patrol->points.emplace_back(point);
    }
    return {&object, &agent, patrol, &AddAnimation(object)};
  }
  // Holds a decision as if it had just been drawn, for longer than any test runs.
  static void Hold(const Walker& w, int state) {
    w.patrol->state = state;
    w.patrol->timethink = 1000.0f;
  }
  static glm::vec3 Position(const Walker& w) { return w.object->GetTransform().Position(); }
};

const std::vector<glm::vec3> kTriangle = {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}};

TEST_F(PatrolTest, TheFirstFrameSendsTheAgentToTheFirstWaypoint) {
  Walker w = MakeWalker(Kind::Enemy, kTriangle);
  Hold(w, Patrol::kStand);
  Frames(1);
  EXPECT_EQ(w.agent->Destination(), kTriangle[0]);
  EXPECT_GE(w.patrol->destPoint, 0);
  EXPECT_LT(w.patrol->destPoint, 3);
}

// On each arrival the next waypoint is drawn from all of them, the one just reached included.
TEST_F(PatrolTest, OnArrivalTheNextWaypointIsDrawnAtRandomFromAll) {
  Walker w = MakeWalker(Kind::Enemy, kTriangle, 100.0f);
  Hold(w, Patrol::kWalk);
  std::set<int> visited;
  int sentBackToSamePoint = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    Frames(1);
    for (int i = 0; i < 3; ++i) {
      if (w.agent->Destination() == kTriangle[static_cast<size_t>(i)]) visited.insert(i);
    }
    // Arrived and sent on in the same frame: still there only when the same point was drawn.
    if (w.agent->RemainingDistance() < Patrol::kArrivedDistance) ++sentBackToSamePoint;
  }
  EXPECT_EQ(visited, (std::set<int>{0, 1, 2}));
  EXPECT_GT(sentBackToSamePoint, 0);
  EXPECT_EQ(w.anim->CurrentState(0), "Walk");
}

TEST_F(PatrolTest, AWalkerKeepsItsWaypointUntilItArrives) {
  Walker w = MakeWalker(Kind::Enemy, kTriangle);
  Hold(w, Patrol::kWalk);
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    ASSERT_EQ(w.agent->Destination(), kTriangle[0]) << "frame " << frame;
  }
  EXPECT_NEAR(Position(w).x, 7.0f, 0.1f);
}

struct ArrivalCase {
  float left;   // units from the first waypoint, where the agent stands still
  bool sentOn;  // within the arrival distance
};

class PatrolArrival : public PatrolTest, public ::testing::WithParamInterface<ArrivalCase> {};

// The second waypoint lies far off: once the first counts as reached, a draw soon picks it.
TEST_P(PatrolArrival, TheNextWaypointFollowsOnlyWithinTheArrivalDistance) {
  Walker w = MakeWalker(Kind::Enemy, {{10.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 0.0f}}, 0.0f);
  w.object->GetTransform().SetPosition({10.0f - GetParam().left, 0.0f, 0.0f});
  Hold(w, Patrol::kWalk);
  Frames(60);
  EXPECT_EQ(w.agent->Destination().x, GetParam().sentOn ? 50.0f : 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatrolArrival,
                         ::testing::Values(ArrivalCase{0.5f, false}, ArrivalCase{0.49f, true}));

// A next waypoint outside the list (scene data) sends the agent nowhere; a valid one is drawn.
TEST_F(PatrolTest, AWaypointIndexOutsideTheListIsPassedOver) {
  for (int index : {-1, 2}) {
    SCOPED_TRACE(index);
    Walker w = MakeWalker(Kind::Enemy, {{10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
    w.patrol->destPoint = index;
    Hold(w, Patrol::kStand);
    Frames(1);
    EXPECT_EQ(w.agent->RemainingDistance(), 0.0f);
    EXPECT_GE(w.patrol->destPoint, 0);
    EXPECT_LT(w.patrol->destPoint, 2);
  }
}

TEST_F(PatrolTest, WithoutWaypointsTheEnemyOnlyPlaysItsPoses) {
  Walker w = MakeWalker(Kind::Enemy, {});
  w.object->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  Hold(w, Patrol::kWalk);
  Frames(30);
  EXPECT_EQ(w.anim->CurrentState(0), "Walk");
  Hold(w, Patrol::kStand);
  Frames(30);
  EXPECT_EQ(w.anim->CurrentState(0), "Idle");
  EXPECT_EQ(Position(w), glm::vec3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(w.agent->RemainingDistance(), 0.0f);  // never given a destination
}

TEST_F(PatrolTest, WithOneWaypointTheEnemyWalksThereAndIsKeptThere) {
  const glm::vec3 point{2.0f, 0.0f, 0.0f};
  Walker w = MakeWalker(Kind::Enemy, {point});
  Hold(w, Patrol::kWalk);
  RunSeconds(3.0f);
  EXPECT_NEAR(Position(w).x, 2.0f, 1e-4f);
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    EXPECT_EQ(w.patrol->destPoint, 0);
    EXPECT_EQ(w.agent->Destination(), point);
  }
}

struct HoldCase {
  Kind kind;
  int state;
  const char* pose;  // empty: the decision plays nothing
  bool moves;
};

std::ostream& operator<<(std::ostream& out, const HoldCase& c) {
  return out << c.kind << " in state " << c.state;
}

class PatrolDecision : public PatrolTest, public ::testing::WithParamInterface<HoldCase> {};

// A held pose runs on, not restarted by the request each frame; the destination is kept.
TEST_P(PatrolDecision, PlaysItsPoseAndHoldsOrWalks) {
  const HoldCase& c = GetParam();
  Walker w = MakeWalker(c.kind, {{10.0f, 0.0f, 0.0f}});
  Hold(w, c.state);
  RunSeconds(1.0f);
  EXPECT_EQ(w.anim->CurrentState(0), c.pose);
  if (*c.pose) {
    EXPECT_NEAR(w.anim->TimeInState(0), 1.0f, 0.05f);
  }
  EXPECT_EQ(Position(w).x > 1.0f, c.moves) << Position(w).x;
  EXPECT_EQ(w.agent->Destination(), glm::vec3(10.0f, 0.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatrolDecision,
    ::testing::Values(HoldCase{Kind::Enemy, 0, "Walk", true},
                      HoldCase{Kind::Enemy, 1, "Idle", false}, HoldCase{Kind::Enemy, 2, "", true},
                      HoldCase{Kind::Boss, 0, "Walk", true}, HoldCase{Kind::Boss, 1, "Idle", false},
                      HoldCase{Kind::Boss, 2, "Jump", false}, HoldCase{Kind::Boss, 3, "", true}));

struct DrawCase {
  Kind kind;
  std::set<int> states;
};

std::ostream& operator<<(std::ostream& out, const DrawCase& c) {
  return out << c.kind;
}

class PatrolDraw : public PatrolTest, public ::testing::WithParamInterface<DrawCase> {};

// With no delay every frame draws again.
TEST_P(PatrolDraw, DrawsEveryDecisionOfItsKind) {
  Walker w = MakeWalker(GetParam().kind, kTriangle);
  w.patrol->AiDelayMin = 0.0f;
  w.patrol->AiDelayMax = 0.0f;
  std::set<int> drawn;
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    drawn.insert(w.patrol->state);
  }
  EXPECT_EQ(drawn, GetParam().states);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PatrolDraw,
                         ::testing::Values(DrawCase{Kind::Enemy, {0, 1}},
                                           DrawCase{Kind::Boss, {0, 1, 2}}));

// The draw frame subtracts nothing; the next ones take the scaled frame time off.
TEST_F(PatrolTest, ADecisionCountsDownFromItsDrawnTime) {
  Walker w = MakeWalker(Kind::Enemy, kTriangle);
  w.patrol->AiDelayMin = 2.0f;
  w.patrol->AiDelayMax = 2.0f;
  Frames(1);
  EXPECT_EQ(w.patrol->timethink, 2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(w.patrol->timethink, 2.0f - kFrame);
  Frames(118);
  EXPECT_NEAR(w.patrol->timethink, 2.0f - 119 * kFrame, 1e-4f);  // not drawn again before 0
  world.SetTimeScale(0.5f);
  Frames(1);
  EXPECT_NEAR(w.patrol->timethink, 2.0f - 119.5f * kFrame, 1e-4f);
}

TEST_F(PatrolTest, DelaysAreDrawnBetweenTheBoundsBothIncluded) {
  Walker w = MakeWalker(Kind::Enemy, kTriangle);
  w.patrol->AiDelayMin = 1.0f;
  w.patrol->AiDelayMax = 3.0f;
  std::vector<float> delays;
  float last = 0.0f;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    Frames(1);
    if (w.patrol->timethink > last) delays.push_back(w.patrol->timethink);
    last = w.patrol->timethink;
  }
  ASSERT_GT(delays.size(), 30u);
  float shortest = 3.0f;
  float longest = 1.0f;
  for (float d : delays) {
    EXPECT_GE(d, 1.0f);
    EXPECT_LE(d, 3.0f);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  EXPECT_LT(shortest, 1.3f);
  EXPECT_GT(longest, 2.7f);
}

TEST_F(PatrolTest, AtTimeScaleZeroTheDecisionLastsUntilPlayResumes) {
  Walker w = MakeWalker(Kind::Boss, kTriangle);
  Frames(30);
  const float left = w.patrol->timethink;
  const int state = w.patrol->state;
  world.SetTimeScale(0.0f);
  RunSeconds(60.0f);
  EXPECT_EQ(w.patrol->timethink, left);
  EXPECT_EQ(w.patrol->state, state);
  world.SetTimeScale(1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(w.patrol->timethink, left - kFrame);
}

TEST_F(PatrolTest, ADisabledPatrolKeepsItsDecisionAndCountdown) {
  Walker w = MakeWalker(Kind::Enemy, kTriangle);
  Frames(30);
  const float left = w.patrol->timethink;
  const int state = w.patrol->state;
  w.patrol->SetEnabled(false);
  RunSeconds(60.0f);
  EXPECT_EQ(w.patrol->timethink, left);
  EXPECT_EQ(w.patrol->state, state);
  w.patrol->SetEnabled(true);
  Frames(1);
  EXPECT_FLOAT_EQ(w.patrol->timethink, left - kFrame);
  EXPECT_EQ(w.patrol->state, state);
}

}  // namespace
}  // namespace game
