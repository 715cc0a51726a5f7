/*
 * Moves an object along a closed route at constant speed and checks its position and facing after
 * whole frames. The route is an object whose children are the corners, and the expected places
 * come from a ClosedSpline through the same corners. Stop and Start change the state between
 * frames, while the movement itself happens in World::Step. As every frame covers 0.2 units, most
 * expectations are a count of frames times that step. Error lines are collected, and any that a
 * test leaves behind fail it.
 */
#include "platform/path/PathFollower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GlmExpect.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace path {
namespace {

using engine::Near;

constexpr float kFrame = 1.0f / 50.0f;
constexpr float kSpeed = 10.0f;
constexpr float kStep = kSpeed * kFrame;  // units a frame
// Where the curve crosses the middle of the square's first side.
constexpr glm::vec3 kSideMiddle{0.0f, 0.0f, -12.5f};

// A follower at 10 units/s on a square route of corners (+-10, 0, +-10), stepped at 50 frames a
// second.
class PathFollowerTest : public ::testing::Test {
 protected:
  // The boat is put on the first corner, so a test that does not move it starts at distance 0 of
  // the route.
  PathFollowerTest() {
    engine::AddRegisteredTypes(registry);
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    for (glm::vec3 corner : corners) {
      // Created as children of the route, in the order in which they are to be visited.
      world.CreateObject("Point", &routeObject).GetTransform().SetPosition(corner);
    }
    follower.route = &routeObject;
    follower.speed = kSpeed;
    boat.GetTransform().SetPosition(corners[0]);
  }

  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  glm::vec3 Position() const { return boat.GetTransform().Position(); }
  glm::vec3 Forward() const { return boat.GetTransform().Forward(); }
  // Worked out from the corners alone, independently of the follower under test.
  float Length() const {
    ClosedSpline spline;
    spline.SetPoints(corners);
    return spline.Length();
  }

  std::vector<glm::vec3> corners{
      {-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}};
  // Declared before the world, so it is destroyed after it and the error sink has a live list for
  // as long as the world exists.
  std::vector<std::string> errors;
  engine::TypeRegistry registry;
  engine::World world{registry};
  // These three are made from the world as the fixture is built, so they must stay below it, and
  // the follower below its boat.
  engine::SceneObject& routeObject = world.CreateObject("Route");
  engine::SceneObject& boat = world.CreateObject("Boat");
  PathFollower& follower = boat.Add<PathFollower>();
};

TEST_F(PathFollowerTest, GoesRoundTheRouteAtASteadySpeedFacingTheWayItGoes) {
  // Rounded down to whole frames, which leaves the boat less than one step short of the first
  // corner.
  const int lap = static_cast<int>(Length() / kStep);
  std::size_t nextCorner = 1;
  glm::vec3 previous = Position();
  for (int frame = 0; frame < lap; ++frame) {
    Frames(1);
    const glm::vec3 moved = Position() - previous;
    // Measured straight from frame to frame, which is a little shorter than the curve between
    // them, hence the 2% allowance.
    ASSERT_NEAR(glm::length(moved), kStep, 0.02f * kStep) << "frame " << frame;
    ASSERT_GT(glm::dot(Forward(), glm::normalize(moved)), 0.99f) << "frame " << frame;
    // Only the corner that is due next counts, so visiting them out of order leaves the count
    // short. Successive positions are one step apart, so one of them falls within a step of a
    // corner the curve passes through.
    if (nextCorner < corners.size() && glm::distance(Position(), corners[nextCorner]) < kStep) {
      ++nextCorner;
    }
    previous = Position();
  }
  EXPECT_EQ(nextCorner, corners.size()) << "the corners, in order";
  EXPECT_LT(glm::distance(Position(), corners[0]), kStep) << "back at the start after a lap";
}

TEST_F(PathFollowerTest, BelowZeroSpeedGoesRoundTheOtherWay) {
  follower.speed = -kSpeed;
  Frames(50);  // 10 units back: near the middle of the side from the last corner to the first
  // The curve bulges 2.5 units beyond the side at x -10. Running backwards, the boat goes up this
  // side towards the last corner and so faces +z, not the way the route is listed.
  EXPECT_NEAR(Position().x, -12.5f, 0.02f);
  EXPECT_NEAR(Position().z, -0.5f, 0.1f);
  EXPECT_GT(Forward().z, 0.99f);
}

TEST_F(PathFollowerTest, StopHaltsItWhereItIsAndStartGoesOnFromThere) {
  Frames(30);
  const glm::vec3 halted = Position();
  const glm::quat facing = boat.GetTransform().Rotation();
  follower.Stop();
  Frames(20);
  EXPECT_FALSE(follower.playing);
  // Position and facing both have to hold: halting must not turn the boat either.
  EXPECT_TRUE(Near(Position(), halted));
  EXPECT_TRUE(engine::SameRotation(boat.GetTransform().Rotation(), facing));

  follower.Start();
  Frames(1);
  // One step from where it halted, so the 20 frames spent standing are not made up for.
  EXPECT_NEAR(glm::distance(Position(), halted), kStep, 0.02f * kStep);
  EXPECT_GT(glm::dot(Forward(), glm::normalize(Position() - halted)), 0.99f);
}

TEST_F(PathFollowerTest, StartWithTravelOntoPathRunsStraightToTheNearestPointOfTheRoute) {
  Frames(30);
  follower.Stop();
  // The nearest point of the route is the middle of the first side, (0, 0, -12.5), straight ahead
  // along z.
  boat.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});  // driven off by something else
  follower.travelOntoPath = true;
  follower.Start();

  // 17.5 units: 87 whole steps, then half a step to the route and half along it.
  for (int frame = 1; frame <= 87; ++frame) {
    Frames(1);
    ASSERT_TRUE(Near(Position(), {0.0f, 0.0f, -30.0f + kStep * static_cast<float>(frame)}, 1e-3f))
        << "frame " << frame;
    ASSERT_TRUE(Near(Forward(), {0.0f, 0.0f, 1.0f}));
  }
  Frames(1);
  // The step that reaches the route is not cut short: 17.5 - 87 x 0.2 = 0.1 brings the boat onto
  // it and the other 0.1 carries it along x.
  EXPECT_TRUE(Near(Position(), kSideMiddle + glm::vec3(kStep / 2.0f, 0.0f, 0.0f), 2e-3f));
  EXPECT_GT(Forward().x, 0.99f);
}

TEST_F(PathFollowerTest, StartWithoutTravelOntoPathGoesOnFromWhereItHaltedOnTheRoute) {
  Frames(30);
  follower.Stop();
  const glm::vec3 halted = Position();
  boat.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
  follower.Start();
  Frames(1);
  // The boat was moved far off, yet it is measured from the halting place: it returns to the route
  // at once and takes its step from there.
  EXPECT_NEAR(glm::distance(Position(), halted), kStep, 0.02f * kStep);
}

struct JoinCase {
  const char* name;
  bool travelOntoPath;
  glm::vec3 after5Frames;  // from (0, 0, -30)
};

class PathFollowerJoinTest : public PathFollowerTest,
                             public ::testing::WithParamInterface<JoinCase> {};

// The boat is moved before any frame has run, so the joining place is chosen from here and not
// from the corner where the fixture put it.
TEST_P(PathFollowerJoinTest, FirstFrameJoinsTheRouteAtItsNearestPoint) {
  boat.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
  follower.travelOntoPath = GetParam().travelOntoPath;
  Frames(5);
  EXPECT_TRUE(Near(Position(), GetParam().after5Frames, 0.02f));
}

// Five frames cover 1 unit. Joining at once ends at (1, 0, -12.5), with 0.02 allowed for the bend
// of the curve; running there ends at (0, 0, -29), still short of the route.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathFollowerJoinTest,
    ::testing::Values(JoinCase{"at_once", false, kSideMiddle + glm::vec3(5.0f * kStep, 0.0f, 0.0f)},
                      JoinCase{"running_there", true, {0.0f, 0.0f, -30.0f + 5.0f * kStep}}),
    [](const ::testing::TestParamInfo<JoinCase>& c) { return std::string(c.param.name); });

TEST_F(PathFollowerTest, StoppedFromTheStartItStaysUntilStarted) {
  // Cleared before the first frame, so the follower has not yet moved when Start is called.
  follower.playing = false;
  Frames(10);
  EXPECT_TRUE(Near(Position(), corners[0]));
  follower.Start();
  Frames(1);
  EXPECT_NEAR(glm::distance(Position(), corners[0]), kStep, 0.02f * kStep);
}

TEST_F(PathFollowerTest, NothingMovesOrTurnsAtTimeScaleZero) {
  Frames(10);
  follower.Stop();
  boat.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
  follower.travelOntoPath = true;
  follower.Start();
  Frames(3);  // running onto the route
  const glm::vec3 position = Position();
  const glm::quat rotation = boat.GetTransform().Rotation();
  world.SetTimeScale(0.0f);
  // A whole second of frames passes while the boat is still on its way to the route, so that
  // stretch has to respect the time scale as well.
  Frames(50);
  EXPECT_TRUE(Near(Position(), position));
  EXPECT_TRUE(engine::SameRotation(boat.GetTransform().Rotation(), rotation));
  world.SetTimeScale(1.0f);
  Frames(1);
  // Just one step further: the frozen frames are not caught up on.
  EXPECT_TRUE(Near(Position(), position + glm::vec3(0.0f, 0.0f, kStep), 1e-3f));
}

TEST_F(PathFollowerTest, ARouteOfOnePointIsRunToAndHeld) {
  // Runs down from the last child and ends before index 0, so the first corner is the one that
  // remains.
  for (std::size_t i = routeObject.Children().size(); i > 1; --i) {
    world.Destroy(*routeObject.Children()[i - 1]);
  }
  Frames(1);
  boat.GetTransform().SetPosition({-10.0f, 0.0f, 0.1f});  // not a whole number of steps away
  Frames(25);                                             // half a second at 10 units/s
  // 25 frames x 0.2 = 5 units, from z 0.1 to -4.9.
  EXPECT_TRUE(Near(Position(), {-10.0f, 0.0f, -4.9f}, 1e-3f));
  EXPECT_TRUE(Near(Forward(), {0.0f, 0.0f, -1.0f}));
  Frames(50);
  // The 5.1 units left take 25.5 steps, so the last one has to end on the point. Overshooting
  // would leave the boat swinging about it for the remaining frames.
  EXPECT_TRUE(Near(Position(), corners[0]));
  // A loop of one point has no direction of its own, so the facing from the run has to be kept.
  EXPECT_TRUE(Near(Forward(), {0.0f, 0.0f, -1.0f}));
}

TEST_F(PathFollowerTest, ARouteWithoutPointsSaysSoOnceAndMovesNothing) {
  engine::SceneObject& emptyRoute = world.CreateObject("Empty route");
  follower.route = &emptyRoute;
  // 50 frames with the same problem must give one line, not 50.
  Frames(50);
  EXPECT_EQ(errors, std::vector<std::string>{
                        "PathFollower on 'Boat': its route 'Empty route' has no points"});
  EXPECT_TRUE(Near(Position(), corners[0]));
  // Cleared so that the count below starts at zero and the fixture does not report the expected
  // line.
  errors.clear();

  // Points again: it follows them; empty again: said again, once.
  world.CreateObject("Point", &emptyRoute).GetTransform().SetPosition({-10.0f, 0.0f, -10.0f});
  world.CreateObject("Point", &emptyRoute).GetTransform().SetPosition({-10.0f, 0.0f, 50.0f});
  Frames(10);
  // Two points give a straight run along z: ten steps of 0.2 lead from -10 to -8.
  EXPECT_NEAR(Position().z, -10.0f + 10.0f * kStep, 0.05f);
  for (engine::SceneObject* point : emptyRoute.Children()) world.Destroy(*point);
  Frames(50);
  // Following a route with points in between makes the next empty one worth a new message.
  EXPECT_EQ(errors.size(), 1u);
  errors.clear();
}

TEST_F(PathFollowerTest, NoRouteAtAllSaysSoOnce) {
  follower.route = {};
  Frames(50);
  EXPECT_EQ(errors, std::vector<std::string>{"PathFollower on 'Boat': it has no route"});
  EXPECT_TRUE(Near(Position(), corners[0]));
  errors.clear();
}

TEST_F(PathFollowerTest, TheSceneDataSetsItsFieldsAndBindsStopAndStart) {
  const engine::TypeInfo* info = registry.Find("PathFollower");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> fields;
  for (const engine::FieldInfo& field : info->fields) fields.push_back(field.name);
  // Compares names and order, so adding, renaming or moving a registered field also means changing
  // this list.
  EXPECT_EQ(fields, (std::vector<std::string>{"route", "speed", "travelOntoPath", "playing"}));
  EXPECT_NE(info->FindMethod("Stop"), nullptr);
  EXPECT_NE(info->FindMethod("Start"), nullptr);
}

}  // namespace
}  // namespace path
