// What the player is shown of the blows: his own hurt as an edge flash that follows the damage and
// a pointer towards each shooter for a second, his hits as a short mark and a kill as a longer
// one; nothing while the game stands.

#include "render/Feedback.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/weapons/Strikes.h"

namespace render {
namespace {

// Deals blows by hand and checks the Feedback that PlanFeedback derives from them for a fixed
// camera. Blow records a strike in the shared Strikes, stamped with the world's time, and Plan
// reads the world afresh on each call. Tests therefore take a plan, let time run and take another
// to see a mark fade. Both the hero's hurts and his hits go through the same Blow, told apart by
// who is target and who is attacker.
class FeedbackTest : public engine::WorldTest {
 protected:
  FeedbackTest() {
    world.Provide(&strikes);
    hero.SetTag("Player");
    enemy.SetTag("Enemy");
    // The camera at the origin looking along +z: +x is the right of the picture.
    camera.Add<graphics::Camera>();
  }

  // A blow on `target` by `attacker` standing at `from`, dealt now.
  void Blow(engine::SceneObject& target, engine::SceneObject& attacker, glm::vec3 from, float share,
            bool killed = false) {
    // The attacker is really moved, so his own position and the shot's origin agree.
    attacker.GetTransform().SetPosition(from);
    strikes.BeginShot(&attacker, from);
    // Added between BeginShot and EndShot, the strike belongs to this attacker; outside them it
    // would have no shooter to point at.
    strikes.Add(target, share, killed, world.Time().time);
    strikes.EndShot();
  }

  Feedback Plan() const {
    return PlanFeedback(world, ViewThrough(*camera.Get<graphics::Camera>(), 16.0f / 9.0f));
  }

  // The base class holds the world, so it exists before these members are made from it, and they
  // exist before the constructor's body tags them.
  weapons::Strikes strikes;
  engine::SceneObject& hero = world.CreateObject("Player");
  engine::SceneObject& enemy = world.CreateObject("Soldier");
  engine::SceneObject& camera = world.CreateObject("Main Camera");
};

TEST_F(FeedbackTest, AHurtFlashesTheEdgesByItsDamageAndPointsAtTheShooterForASecond) {
  Frames(1);
  Blow(hero, enemy, {20, 0, 0}, 0.05f);
  const Feedback graze = Plan();
  engine::SceneObject& second = world.CreateObject("Soldier2");
  // Fired from the very same spot as the first, yet it adds a pointer: they are counted by
  // shooter, not by direction.
  Blow(hero, second, {20, 0, 0}, 0.25f);
  const Feedback heavy = Plan();
  EXPECT_GT(graze.hurt, 0.3f) << "a graze still shows";
  EXPECT_GT(heavy.hurt, graze.hurt);
  ASSERT_EQ(heavy.threats.size(), 2u);
  EXPECT_NEAR(heavy.threats[0].angle, glm::half_pi<float>(), 1e-3f) << "to the right";
  EXPECT_EQ(heavy.hit, 0.0f) << "being hurt is no hit";

  RunSeconds(0.6f);
  const Feedback later = Plan();
  EXPECT_EQ(later.hurt, 0.0f) << "the flash is brief";
  ASSERT_EQ(later.threats.size(), 2u) << "the pointers stay a while longer";
  EXPECT_LT(later.threats[0].alpha, heavy.threats[0].alpha);
  // Now 1.1 s after the blows, past the pointers' second.
  RunSeconds(0.5f);
  EXPECT_TRUE(Plan().threats.empty());
}

TEST_F(FeedbackTest, EachShooterHasOnePointerTowardsWhereHeLastFiredFrom) {
  engine::SceneObject& second = world.CreateObject("Soldier2");
  Frames(1);
  Blow(hero, enemy, {0, 0, -15}, 0.1f);
  Blow(hero, second, {-15, 0, 0}, 0.1f);
  Feedback feedback = Plan();
  ASSERT_EQ(feedback.threats.size(), 2u);
  // Straight behind may come out as plus or minus pi, so only the size is compared.
  EXPECT_NEAR(std::abs(feedback.threats[0].angle), glm::pi<float>(), 1e-3f) << "behind";
  EXPECT_NEAR(feedback.threats[1].angle, -glm::half_pi<float>(), 1e-3f) << "left";
  Blow(hero, enemy, {15, 0, 15}, 0.1f);
  feedback = Plan();
  ASSERT_EQ(feedback.threats.size(), 2u) << "no second pointer for the same shooter";
  // Equal parts right and ahead, 15 and 15, make an eighth of a turn; the moved pointer keeps its
  // place in the list.
  EXPECT_NEAR(feedback.threats[0].angle, glm::quarter_pi<float>(), 1e-3f) << "ahead right";
}

TEST_F(FeedbackTest, TheHerosHitsMarkTheCrosshairBrieflyAndAKillLonger) {
  Frames(1);
  Blow(enemy, hero, {0, 0, 0}, 0.3f);
  Feedback feedback = Plan();
  EXPECT_GT(feedback.hit, 0.9f);
  EXPECT_EQ(feedback.kill, 0.0f);
  EXPECT_EQ(feedback.hurt, 0.0f);
  // The same 0.3 s is used for the hit and for the kill below, so the two lengths can be compared.
  RunSeconds(0.3f);
  EXPECT_EQ(Plan().hit, 0.0f);

  Blow(enemy, hero, {0, 0, 0}, 0.7f, true);
  RunSeconds(0.3f);
  feedback = Plan();
  EXPECT_EQ(feedback.hit, 0.0f);
  EXPECT_GT(feedback.kill, 0.3f) << "a kill shows for longer";
}

TEST_F(FeedbackTest, BlowsBetweenOthersOrWhileTheGameStandsShowNothing) {
  engine::SceneObject& other = world.CreateObject("Turret");
  Frames(1);
  Blow(enemy, other, {5, 0, 5}, 0.5f);
  Feedback feedback = Plan();
  EXPECT_EQ(feedback.hit, 0.0f);
  EXPECT_TRUE(feedback.threats.empty());
  Blow(hero, enemy, {5, 0, 5}, 0.5f);
  // Stopped after the blow with no frame in between, so the strike is still fresh and only the
  // stopped time can hide it.
  world.SetTimeScale(0.0f);
  feedback = Plan();
  EXPECT_EQ(feedback.hurt, 0.0f) << "under a popup or an ad break";
  EXPECT_TRUE(feedback.threats.empty());
}

TEST_F(FeedbackTest, ABlowThatNoShotDealtFlashesWithoutAPointer) {
  Frames(1);
  strikes.Add(hero, 0.2f, false, world.Time().time);
  const Feedback feedback = Plan();
  EXPECT_GT(feedback.hurt, 0.0f);
  EXPECT_TRUE(feedback.threats.empty());
}

}  // namespace
}  // namespace render
