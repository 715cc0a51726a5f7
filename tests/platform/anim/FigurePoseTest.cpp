// A figure of primitives posed from its animation controller's parameters: at rest it is the
// scene's figure; walking and running its legs take turns, the lower foot on the ground; off
// the ground it tucks and spreads its legs; flying ahead it lies along its heading; in a saddle
// it sits, a foot down at a standstill. The arms' IK reaches from the shoulders it carries.

#include "platform/anim/FigurePose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationKit.h"
#include "platform/anim/IkLimb.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"

namespace anim {
namespace {

using engine::SceneObject;

constexpr float kHip = 0.92f;
constexpr float kHalf = kHip / 4.0f;  // thigh and shin, each half a leg long
constexpr float kFeet = -0.3f;        // the figure's origin is above its feet

class FigurePoseTest : public engine::WorldTest {
 protected:
  FigurePoseTest() {
    engine::AddRegisteredTypes(registry);
    AnimationKit::Add(world);
    hero.GetTransform().SetPosition({5.0f, 0.0f, 2.0f});
    Place(torso, {0.0f, kFeet + 1.2f, 0.0f});
    Place(shoulder, {0.36f, kFeet + 1.42f, 0.0f});
    for (auto [thigh, shin, hip, x] :
         {std::tuple{&thighL, &shinL, &hipL, -0.14f}, std::tuple{&thighR, &shinR, &hipR, 0.14f}}) {
      Place(*thigh, {x, kFeet + kHip - kHalf, 0.0f});
      Place(*shin, {x, kFeet + kHalf, 0.0f});
      Place(*hip, {x, kFeet + kHip, 0.0f});
      thigh->GetTransform().SetLocalScale({0.2f, kHalf, 0.2f});
      shin->GetTransform().SetLocalScale({0.2f, kHalf, 0.2f});
    }
  }

  void Place(SceneObject& part, glm::vec3 at) { part.GetTransform().SetLocalPosition(at); }

  // Laid out as a scene is: fields first, then the object comes to life.
  FigurePose& Build(Stance stance, bool withController = true) {
    hero.SetActive(false);
    if (withController) hero.Add<AnimationController>();
    FigurePose& pose = hero.Add<FigurePose>();
    pose.stance = stance;
    pose.trunk = {torso, shoulder, hipL, hipR};
    pose.leftLeg = {thighL, shinL};
    pose.rightLeg = {thighR, shinR};
    pose.pivot = {0.0f, kFeet + kHip, 0.0f};
    hero.SetActive(true);
    return pose;
  }
  AnimationController& Controller() { return *hero.Get<AnimationController>(); }
  const FigurePose::Pose& Shown() { return hero.Get<FigurePose>()->Shown(); }

  // Runs frames with the hero moving ahead at `speed` units a second.
  void Move(float seconds, float speed) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) {
      hero.GetTransform().Translate({0.0f, 0.0f, speed * kFrame});
      Frames(1);
    }
  }

  // The ends of a leg's capsule, in world space.
  static glm::vec3 Foot(const SceneObject& shin) {
    const engine::Transform& t = shin.GetTransform();
    return t.Position() - t.Up() * t.LossyScale().y;
  }
  static glm::vec3 Top(const SceneObject& part) {
    const engine::Transform& t = part.GetTransform();
    return t.Position() + t.Up() * t.LossyScale().y;
  }
  float LowerFoot() const { return std::min(Foot(shinL).y, Foot(shinR).y); }

  SceneObject& hero = world.CreateObject("Hero");
  SceneObject& torso = world.CreateObject("Torso", &hero);
  SceneObject& shoulder = world.CreateObject("ShoulderR", &hero);
  SceneObject& thighL = world.CreateObject("ThighL", &hero);
  SceneObject& shinL = world.CreateObject("ShinL", &hero);
  SceneObject& thighR = world.CreateObject("ThighR", &hero);
  SceneObject& shinR = world.CreateObject("ShinR", &hero);
  // Marks of the hips that the trunk carries, for the legs to stay joined to.
  SceneObject& hipL = world.CreateObject("HipL", &hero);
  SceneObject& hipR = world.CreateObject("HipR", &hero);
};

bool CloseTo(glm::vec3 a, glm::vec3 b, float within = 1e-4f) {
  return glm::length(a - b) < within;
}

// Standing still it is the scene's figure, but for a breath that rocks the trunk: the legs
// hang where the scene put them.
TEST_F(FigurePoseTest, StandingStillItIsTheScenesFigureBreathing) {
  Build(Stance::Standing);
  Controller().SetBool("Grounded", true);
  float rocked = 0.0f;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    const float off =
        glm::length(torso.GetTransform().LocalPosition() - glm::vec3(0, kFeet + 1.2f, 0));
    EXPECT_LT(off, 0.02f);
    rocked = std::max(rocked, off);
    EXPECT_TRUE(CloseTo(thighL.GetTransform().LocalPosition(), {-0.14f, kFeet + kHip - kHalf, 0.0f},
                        1e-3f));
    EXPECT_TRUE(CloseTo(shinR.GetTransform().LocalPosition(), {0.14f, kFeet + kHalf, 0.0f}, 1e-3f));
    EXPECT_TRUE(CloseTo(Foot(shinL), {4.86f, kFeet, 2.0f}, 1e-3f));
  }
  EXPECT_GT(rocked, 0.003f) << "it breathes";
}

// Across strides the legs take turns and the lower foot stays on the ground; a run reaches
// further and leans more than a walk, a sprint more than a run.
TEST_F(FigurePoseTest, WalkingAndRunningTheLegsTakeTurnsOverTheGround) {
  struct Gait {
    float speed;        // the "Speed" parameter
    float groundSpeed;  // units a second
  };
  Build(Stance::Standing);
  Controller().SetBool("Grounded", true);
  float lastReach = 0.0f;
  float lastLean = -1.0f;
  for (const Gait gait : {Gait{0.15f, 0.6f}, Gait{1.0f, 4.0f}, Gait{2.0f, 8.0f}}) {
    Controller().SetFloat("Speed", gait.speed);
    float reach = 0.0f;
    bool leftAhead = false;
    bool rightAhead = false;
    for (int i = 0; i < 120; ++i) {
      Move(kFrame, gait.groundSpeed);
      // How far ahead each knee reaches.
      const float left = -thighL.GetTransform().Up().z;
      const float right = -thighR.GetTransform().Up().z;
      EXPECT_LE(left * right, 1e-6f) << "one thigh ahead, the other behind, frame " << i;
      EXPECT_NEAR(LowerFoot(), kFeet, 0.01f) << "speed " << gait.speed << " frame " << i;
      reach = std::max(reach, left);
      leftAhead = leftAhead || left > 0.05f;
      rightAhead = rightAhead || right > 0.05f;
    }
    EXPECT_TRUE(leftAhead && rightAhead) << "both legs step, speed " << gait.speed;
    EXPECT_GT(reach, lastReach) << "speed " << gait.speed;
    EXPECT_GT(Shown().lean, lastLean) << "speed " << gait.speed;
    lastReach = reach;
    lastLean = Shown().lean;
  }
}

// The strides keep pace with the ground: twice the ground speed, twice the strides; running in
// place (against a wall) the legs do not cycle.
TEST_F(FigurePoseTest, TheStridesFollowTheGroundSpeed) {
  Build(Stance::Standing);
  Controller().SetBool("Grounded", true);
  Controller().SetFloat("Speed", 1.0f);
  const auto strides = [&](float groundSpeed) {
    int count = 0;
    float last = Shown().left.swing;
    for (int i = 0; i < 240; ++i) {
      Move(kFrame, groundSpeed);
      const float now = Shown().left.swing;
      count += last < 0.0f && now >= 0.0f;
      last = now;
    }
    return count;
  };
  strides(2.0f);
  const int slow = strides(2.0f);
  const int fast = strides(4.0f);
  EXPECT_GE(slow, 3);
  EXPECT_NEAR(fast, 2 * slow, 1);
  const float swing = Shown().left.swing;
  EXPECT_EQ(strides(0.0f), 0);
  EXPECT_NEAR(Shown().left.swing, swing, 1e-3f);
}

TEST_F(FigurePoseTest, RisingOutOfAJumpTheKneesComeUpFallingTheLegsReachDown) {
  Build(Stance::Standing);
  Controller().SetBool("Grounded", false);
  Controller().SetBool("Jump", true);
  for (int i = 0; i < 30; ++i) {
    hero.GetTransform().Translate({0.0f, 5.0f * kFrame, 0.0f});
    Frames(1);
  }
  const FigurePose::Pose tuck = Shown();
  EXPECT_GT(tuck.left.knee, 60.0f);
  EXPECT_GT(tuck.left.swing, 30.0f);
  // "Jump" stays on until he lands.
  for (int i = 0; i < 30; ++i) {
    hero.GetTransform().Translate({0.0f, -5.0f * kFrame, 0.0f});
    Frames(1);
  }
  const FigurePose::Pose fall = Shown();
  EXPECT_LT(fall.left.knee, tuck.left.knee - 20.0f);
  EXPECT_GT(fall.left.spread, 5.0f);
  EXPECT_LT(fall.right.swing, 0.0f) << "one leg back";
}

// Flying ahead the trunk lies along the heading, its up pointing ahead, and the legs trail;
// hovering it hangs upright.
TEST_F(FigurePoseTest, FlyingAheadItLiesAlongItsHeadingHoveringItHangsUpright) {
  Build(Stance::Standing);
  Controller().SetBool("Fly", true);
  Controller().SetFloat("V", 0.8f);
  Frames(60);
  EXPECT_GT(glm::dot(torso.GetTransform().Up(), hero.GetTransform().Forward()), 0.95f);
  const glm::vec3 hip = hero.GetTransform().TransformPoint({0.0f, kFeet + kHip, 0.0f});
  EXPECT_NEAR(Foot(shinL).y, hip.y, 0.35f) << "the feet trail level with the hips";
  EXPECT_LT(Foot(shinL).z, hip.z - 0.6f) << "behind him";
  Controller().SetFloat("V", 0.0f);
  Frames(60);
  EXPECT_GT(torso.GetTransform().Up().y, 0.95f);
}

TEST_F(FigurePoseTest, OnABoardItStandsWideAndCrouchesIntoSpeed) {
  Build(Stance::Board);
  Controller().SetBool("Grounded", true);
  Frames(30);
  const FigurePose::Pose standing = Shown();
  EXPECT_GT(standing.left.spread, 5.0f);
  EXPECT_LT(standing.left.swing * standing.right.swing, 0.0f) << "one foot ahead, one behind";
  EXPECT_LT(Foot(shinL).x, 5.0f - 0.14f - 0.05f) << "the left foot out to the left of its hip";
  Controller().SetFloat("Speed", 0.6f);
  Move(1.0f, 2.4f);
  EXPECT_GT(Shown().lean, standing.lean);
  EXPECT_GT(Shown().drop, standing.drop) << "lower";
  EXPECT_NEAR(LowerFoot(), kFeet, 0.01f);
}

// Seated, the thighs lie ahead; standing still the left foot goes down, riding it is up again.
TEST_F(FigurePoseTest, InTheSaddleAFootGoesDownAtAStandstill) {
  Build(Stance::Riding);
  Frames(60);
  EXPECT_LT(Foot(shinL).y, Foot(shinR).y - 0.3f);
  Controller().SetFloat("Speed", 0.5f);
  Frames(60);
  EXPECT_NEAR(Foot(shinL).y, Foot(shinR).y, 0.01f);
  const glm::vec3 thigh = thighR.GetTransform().Up();
  EXPECT_LT(std::abs(thigh.y), 0.4f) << "the thigh near level";
  EXPECT_LT(thigh.z, 0.0f) << "its top end behind: the knee ahead";
}

TEST_F(FigurePoseTest, WithoutAControllerItHoldsItsStanceAtRest) {
  Build(Stance::Riding, false);
  Frames(60);
  EXPECT_LT(Foot(shinL).y, Foot(shinR).y - 0.3f) << "seated, a foot down";
}

TEST_F(FigurePoseTest, ADisabledControllerLeavesThePartsWhereTheyAre) {
  Build(Stance::Standing);
  Controller().SetBool("Fly", true);
  Controller().SetFloat("V", 0.8f);
  Frames(30);
  const glm::quat lying = torso.GetTransform().LocalRotation();
  Controller().SetEnabled(false);
  Controller().SetBool("Fly", false);
  Frames(30);
  EXPECT_TRUE(CloseTo(torso.GetTransform().LocalRotation() * glm::vec3(0, 1, 0),
                      lying * glm::vec3(0, 1, 0)));
}

// Listed before the IK limb, the pose carries the shoulder first: the arm reaches from where the
// shoulder is this frame, however the trunk lies.
TEST_F(FigurePoseTest, TheArmReachesFromTheShoulderThePoseCarries) {
  SceneObject& hand = world.CreateObject("RightHand", &hero);
  SceneObject& arm = world.CreateObject("ArmR", &hero);
  arm.GetTransform().SetLocalScale({0.15f, 0.25f, 0.15f});
  Build(Stance::Standing);
  hero.SetActive(false);
  IkLimb& limb = hero.Add<IkLimb>();
  limb.goal = IkGoal::RightHand;
  limb.tip = hand;
  limb.limb = arm;
  limb.root = {0.36f, kFeet + 1.42f, 0.0f};
  limb.shoulder = shoulder;
  hero.SetActive(true);
  const glm::vec3 grip = hero.GetTransform().TransformPoint({0.35f, kFeet + 1.3f, 0.6f});
  Controller().SetIkPositionWeight(IkGoal::RightHand, 1.0f);
  Controller().SetIkPosition(IkGoal::RightHand, grip);
  Controller().SetBool("Fly", true);
  Controller().SetFloat("V", 0.8f);
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const engine::Transform& t = arm.GetTransform();
    const glm::vec3 half = t.Up() * t.LossyScale().y;
    const glm::vec3 from = shoulder.GetTransform().Position();
    EXPECT_TRUE(CloseTo(t.Position() - half, from, 1e-3f) ||
                CloseTo(t.Position() + half, from, 1e-3f))
        << "frame " << i;
  }
  EXPECT_FALSE(CloseTo(shoulder.GetTransform().LocalPosition(), {0.36f, kFeet + 1.42f, 0.0f}, 0.1f))
      << "the shoulder moved with the trunk";
}

// Off a ledge ("Jump" off) the legs reach down even while a push carries him up.
TEST_F(FigurePoseTest, OffALedgeTheLegsReachDown) {
  Build(Stance::Standing);
  Controller().SetBool("Grounded", false);
  for (int i = 0; i < 30; ++i) {
    hero.GetTransform().Translate({0.0f, 5.0f * kFrame, 0.0f});
    Frames(1);
  }
  EXPECT_LT(Shown().left.knee, 45.0f);
  EXPECT_LT(Shown().right.swing, 0.0f);
}

// Whatever the pose, and while one gives way to the next, each thigh hangs from the hip the
// trunk carries and each shin from the bottom of its thigh.
TEST_F(FigurePoseTest, TheLegsStayJoinedToTheTrunkInEveryPose) {
  struct Case {
    const char* name;
    Stance stance;
    float speed;
    bool grounded;
    bool jump;
    bool fly;
    float v;
    float climb;  // units a second
  };
  FigurePose& pose = Build(Stance::Standing);
  for (const Case c : {Case{"walk", Stance::Standing, 0.15f, true, false, false, 0.15f, 0.0f},
                       Case{"sprint", Stance::Standing, 2.0f, true, false, false, 1.0f, 0.0f},
                       Case{"jump", Stance::Standing, 1.0f, false, true, false, 1.0f, 4.0f},
                       Case{"fall", Stance::Standing, 0.0f, false, true, false, 0.0f, -4.0f},
                       Case{"fly", Stance::Standing, 0.0f, false, false, true, 0.8f, 0.0f},
                       Case{"hover", Stance::Standing, 0.0f, false, false, true, 0.0f, 0.0f},
                       Case{"board", Stance::Board, 0.6f, true, false, false, 1.0f, 0.0f},
                       Case{"saddle", Stance::Riding, 0.0f, true, false, false, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.name);
    pose.stance = c.stance;
    Controller().SetFloat("Speed", c.speed);
    Controller().SetFloat("V", c.v);
    Controller().SetBool("Grounded", c.grounded);
    Controller().SetBool("Jump", c.jump);
    Controller().SetBool("Fly", c.fly);
    for (int i = 0; i < 45; ++i) {
      hero.GetTransform().Translate({0.0f, c.climb * kFrame, 4.0f * c.speed * kFrame});
      Frames(1);
      for (auto [hip, thigh, shin] :
           {std::tuple{&hipL, &thighL, &shinL}, std::tuple{&hipR, &thighR, &shinR}}) {
        EXPECT_TRUE(CloseTo(Top(*thigh), hip->GetTransform().Position(), 1e-3f)) << i;
        EXPECT_TRUE(CloseTo(Top(*shin), Foot(*thigh), 1e-3f)) << i;
      }
    }
  }
}

}  // namespace
}  // namespace anim
