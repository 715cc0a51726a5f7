/*
 * Runs bodies through fixed steps of 0.02 seconds and checks where they end up, how fast they move
 * and which contacts were reported. A test typically sets up a scene, calls Steps to let time
 * pass, then reads transforms and velocities or takes the contact lines. Gravity pulls a dynamic
 * body unless AddBody is given false. A contact line names one object, the kind of contact and the
 * other object, so one meeting gives two lines.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/engine/SceneObject.h"

namespace physics {
namespace {

using SimulationTest = PhysicsTest;

TEST_F(SimulationTest, GravityPullsDynamicBodiesOnly) {
  engine::SceneObject& falling = Ball("falling", {0, 10, 0});
  AddBody(falling);
  engine::SceneObject& floating = Ball("floating", {5, 10, 0});
  AddBody(floating, false);
  engine::SceneObject& carried = Ball("carried", {10, 10, 0});
  AddBody(carried).isKinematic = true;

  Steps(50);  // one second
  // The formula gives 5.095; if velocity is advanced before position, 50 steps fall about 0.1
  // further, which the tolerance of 0.3 covers.
  EXPECT_NEAR(falling.GetTransform().Position().y, 10.0f - 0.5f * 9.81f, 0.3f);
  EXPECT_NEAR(falling.Get<Body>()->Velocity().y, -9.81f, 0.05f);
  EXPECT_FLOAT_EQ(floating.GetTransform().Position().y, 10.0f);
  EXPECT_FLOAT_EQ(carried.GetTransform().Position().y, 10.0f);
}

TEST_F(SimulationTest, NothingStepsWhileTimeStandsStill) {
  engine::SceneObject& falling = Ball("falling", {0, 10, 0});
  AddBody(falling);
  world.SetTimeScale(0.0f);
  Steps(20);
  EXPECT_FLOAT_EQ(falling.GetTransform().Position().y, 10.0f);
}

TEST_F(SimulationTest, ForceModes) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units on a 2 kg body
  };
  // One step of 0.02 s turns a force of 10 on 2 kg into a speed of 0.1 and an acceleration of 10
  // into 0.2, while an impulse is divided by the mass alone and a velocity change by nothing.
  for (const Case& c : {Case{ForceMode::Force, 10.0f / 2.0f * engine::Clock::kFixedDelta},
                        Case{ForceMode::Acceleration, 10.0f * engine::Clock::kFixedDelta},
                        Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    engine::SceneObject& o = Ball("ball", {0, 0, 0});
    Body& body = AddBody(o, false);
    body.mass = 2.0f;
    body.AddForce({10, 0, 0}, c.mode);
    Steps();
    EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    // Removed, with a step to let it go, so the next round's ball does not start inside this one.
    world.Destroy(o);
    Steps();
  }
}

TEST_F(SimulationTest, ExplosionPushesAwayFadingWithDistanceAndLifting) {
  engine::SceneObject& nearBall = Ball("near", {2, 0, 0});
  Body& nearBody = AddBody(nearBall, false);
  engine::SceneObject& farBall = Ball("far", {8, 0, 0});
  Body& farBody = AddBody(farBall, false);
  engine::SceneObject& outside = Ball("outside", {0, 0, 20});
  Body& outsideBody = AddBody(outside, false);

  for (Body* b : {&nearBody, &farBody, &outsideBody}) {
    // The 3 lowers the point the push comes from, not the one distance is measured from: the near
    // ball gets strength 80 for its distance of 2 but is pushed along (2, 3), hence the slope of
    // 1.5 below. Velocities change at once, so they can be read without a step.
    b->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, 3.0f, ForceMode::VelocityChange);
  }
  // Fades linearly: 80% strength at 2 of 10, 20% at 8; from 3 units below the centre.
  EXPECT_NEAR(glm::length(nearBody.Velocity()), 80.0f, 1e-3f);
  EXPECT_NEAR(glm::length(farBody.Velocity()), 20.0f, 1e-3f);
  EXPECT_GT(nearBody.Velocity().x, 0.0f);
  EXPECT_NEAR(nearBody.Velocity().y / nearBody.Velocity().x, 1.5f, 1e-3f);
  EXPECT_EQ(outsideBody.Velocity(), glm::vec3(0.0f));
}

TEST_F(SimulationTest, ABodyLandsOnAFloorAndBothHearOfItOnce) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  engine::SceneObject& crate = Box("crate", {0, 2, 0});
  AddBody(crate);
  // Two seconds: the fall of 1.5 units takes about 0.55, and the rest shows that lying on the
  // floor adds no further reports.
  Steps(100);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
  auto lines = TakeContacts();
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"crate collision floor", "floor collision crate"}));
}

TEST_F(SimulationTest, TriggersReportBodiesEnteringButNeverStaticColliders) {
  Box("water", {0, 0, 0}, {4, 4, 4}, true);
  Box("rock", {1.5f, 0, 0});  // static, inside the trigger from the start
  engine::SceneObject& hero = Box("hero", {0, 6, 0});
  AddBody(hero);
  // In 1.6 seconds the hero falls some 12 units, right through the water, which spans y -2 to 2.
  Steps(80);
  const auto lines = TakeContacts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "water trigger hero"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "hero trigger water"), 1);
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("trigger rock"), std::string::npos) << line;
  EXPECT_LT(hero.GetTransform().Position().y, 0.0f) << "a trigger never holds anything up";
}

TEST_F(SimulationTest, AKinematicBodyEntersTriggersAndPushesDynamicBodies) {
  Box("zone", {0, 0, 5}, glm::vec3(2.0f), true);
  engine::SceneObject& crate = Box("crate", {0, 0, 10});
  AddBody(crate, false);
  engine::SceneObject& mover = Box("mover", {0, 0, 0});
  AddBody(mover).isKinematic = true;
  for (int i = 0; i < 60; ++i) {
    // Moved in small steps, 12 units in all, so the mover passes through the zone at z 4 to 6 and
    // its front face ends at 12.5 with the crate pushed ahead of it.
    mover.GetTransform().Translate({0, 0, 0.2f});
    Steps();
  }
  const auto lines = TakeContacts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "zone trigger mover"), 1);
  EXPECT_GT(crate.GetTransform().Position().z, 12.0f);
}

TEST_F(SimulationTest, CollidersOfOneBodyIgnoreEachOtherAndMoveTogether) {
  engine::SceneObject& ship = Box("ship", {0, 10, 0});
  AddBody(ship);
  engine::SceneObject& wing = world.CreateObject("wing", &ship);
  wing.GetTransform().SetLocalPosition({0.5f, 0, 0});  // overlaps the hull
  wing.Add<BoxCollider>();
  // Half a second of falling, about 1.2 units. Were the overlapping boxes to collide, they would
  // report contacts or push each other sideways.
  Steps(25);
  EXPECT_TRUE(TakeContacts().empty());
  EXPECT_NEAR(ship.GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(wing.GetTransform().Position().x, 0.5f, 1e-4f);
  EXPECT_LT(ship.GetTransform().Position().y, 9.0f);
}

TEST_F(SimulationTest, ABodyLosingAColliderOrItsBodyKeepsTheRestInPlay) {
  engine::SceneObject& ship = Box("ship", {0, 0, 10});
  Body& body = AddBody(ship, false);
  engine::SceneObject& wing = world.CreateObject("wing", &ship);
  wing.GetTransform().SetLocalPosition({3, 0, 0});
  wing.Add<BoxCollider>();
  Steps();
  EXPECT_EQ(physics.Raycast({3, 0, 0}, {0, 0, 1})->object->Name(), "wing");

  world.Destroy(wing);
  Steps();
  EXPECT_FALSE(physics.Raycast({3, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1})->object->Name(), "ship");

  body.SetEnabled(false);  // the hull stays, now as a static collider
  body.SetEnabled(true);
  // Destroys the body component, not the object; the box must still follow the ship's transform,
  // giving 20 - 0.5 below.
  world.Destroy(body);
  Steps();
  ship.GetTransform().SetPosition({0, 0, 20});
  Steps();
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 19.5f, 1e-3f);
}

TEST_F(SimulationTest, AFastSmallBodyDoesNotPassThroughAThinWall) {
  Box("wall", {0, 0, 10}, {10, 10, 0.1f});
  engine::SceneObject& shot = Ball("shot", {0, 0, 0}, 0.1f);
  // 300 units a second is 6 per step, so successive positions 0, 6 and 12 would jump the wall's
  // 0.1 of thickness unless the path between them is checked.
  AddBody(shot, false).SetVelocity({0, 0, 300});
  Steps(10);
  EXPECT_LT(shot.GetTransform().Position().z, 10.0f);
  const auto lines = TakeContacts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "shot collision wall"), 1);
}

TEST_F(SimulationTest, CodeMovingADynamicBodyTeleportsIt) {
  engine::SceneObject& ball = Ball("ball", {0, 0, 0});
  Body& body = AddBody(ball, false);
  body.SetVelocity({1, 0, 0});
  Steps();
  // The jump keeps the velocity: the following step adds 1 times 0.02, giving 50.02.
  ball.GetTransform().SetPosition({50, 0, 0});
  Steps();
  EXPECT_NEAR(ball.GetTransform().Position().x, 50.0f + engine::Clock::kFixedDelta, 1e-3f);
}

TEST_F(SimulationTest, ABodyWithoutCollidersStillFalls) {
  engine::SceneObject& o = world.CreateObject("empty");
  Body& body = AddBody(o);
  Steps(50);
  EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
  EXPECT_LT(o.GetTransform().Position().y, -4.0f);
}

TEST_F(SimulationTest, AZeroMassIsReportedAndRaised) {
  engine::SceneObject& o = Ball("ghost", {0, 0, 0});
  // A zero mass costs one error line naming the object, and the body still falls in the same step.
  AddBody(o).mass = 0.0f;
  Steps();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'ghost'"), std::string::npos) << errors[0];
  errors.clear();
  EXPECT_LT(o.GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace physics
