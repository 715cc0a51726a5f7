// A fighter's death leaves a wreck of how it looked for two seconds: its shapes and colours and
// nothing that acts, toppling over where it stood (or dropping from the sky), sinking and fading.

#include <cmath>

#include <glm/geometric.hpp>

#include "WeaponsFixture.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/WeaponController.h"
#include "platform/weapons/Wreck.h"

namespace weapons {
namespace {

// Builds a two-level soldier and reads back the wreck that its death leaves. The wreck is found by
// the name of the fighter's root object with " (wreck)" added, even when the receiver sits on a
// child.
class WreckTest : public WeaponsTest {
 protected:
  // A soldier: the weapon controller on the root, a red body under it that takes the damage.
  GroundDamageReceiver& Soldier() {
    engine::SceneObject& soldier = world.CreateObject("Soldier");
    soldier.GetTransform().SetPosition({4, 0, 9});
    soldier.GetTransform().SetEulerAngles({0, 90, 0});
    // The root's turn and scale combine with the body's own offset, tilt and uneven scale, so a
    // copy that dropped any of them would miss the pose. The body's centre, for example, ends up
    // at (4, 1.5, 9), as its height of 1 is scaled by 1.5.
    soldier.GetTransform().SetLocalScale(glm::vec3(1.5f));
    soldier.Add<GroundWeaponController>();
    engine::SceneObject& body = world.CreateObject("Body", &soldier);
    body.GetTransform().SetLocalPosition({0, 1, 0});
    body.GetTransform().SetLocalEulerAngles({0, 0, 20});
    body.GetTransform().SetLocalScale({0.5f, 1, 0.5f});
    auto& shape = body.Add<graphics::MeshRenderer>();
    shape.shape = graphics::Shape::Capsule;
    shape.color = {0.8f, 0.1f, 0.1f};
    body.Add<physics::BoxCollider>();
    auto& receiver = body.Add<GroundDamageReceiver>();
    receiver.HP = 10;
    return receiver;
  }

  engine::SceneObject* Wreckage(const char* name) { return world.Find(name); }
};

TEST_F(WreckTest, AFallenSoldierLeavesAToppledFadingCopyOfHowHeLookedForTwoSeconds) {
  GroundDamageReceiver& receiver = Soldier();
  // Copied by value before the fatal hit, since the soldier is gone after the next step.
  const glm::mat4 bodyPose = receiver.GetTransform().LocalToWorld();
  receiver.ApplyDamage(10);
  // The wreck exists as soon as the hit returns, so its pose can be compared before any toppling
  // has begun.
  engine::SceneObject* wreck = Wreckage("Soldier (wreck)");
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(wreck->GetAllInChildren<GroundDamageReceiver>().size(), 0u) << "nothing of what it did";
  EXPECT_EQ(wreck->Get<GroundWeaponController>(), nullptr);
  engine::SceneObject* body = wreck->FindChild("Body");
  ASSERT_NE(body, nullptr);
  const glm::mat4 copied = body->GetTransform().LocalToWorld();
  // The first three columns hold the turned and scaled axes and the last the position, so the loop
  // checks the whole pose.
  for (int column = 0; column < 4; ++column) {
    EXPECT_LT(glm::distance(copied[column], bodyPose[column]), 1e-4f) << "posed as he stood";
  }
  Frames(1);
  EXPECT_EQ(world.Find("Soldier"), nullptr) << "the fighter goes as before";
  auto* shape = body->Get<graphics::MeshRenderer>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->shape, graphics::Shape::Capsule);
  EXPECT_FLOAT_EQ(shape->Materials().at(0).Color().r, 0.8f);

  // With the frame above this makes 26 frames, or 0.52 s. A dot product of 0 between the wreck's
  // up and the world's up means a tilt of 90 degrees.
  Frames(25);  // half a second: toppled onto his back
  EXPECT_NEAR(glm::dot(wreck->GetTransform().Up(), glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(wreck->GetTransform().Position().x, 4.0f, 1e-4f) << "where he stood";
  const float halfway = shape->Materials().at(0).Alpha();
  EXPECT_LT(halfway, 1.0f);
  EXPECT_GT(halfway, 0.0f);
  // Now 56 frames, or 1.12 s. The root stood at height 0, so any negative height means it has
  // sunk, and the fade must have gone on past the earlier reading.
  Frames(30);
  EXPECT_LT(wreck->GetTransform().Position().y, 0.0f) << "sinking";
  EXPECT_NEAR(wreck->GetTransform().Position().x, 4.0f, 1e-4f) << "straight down";
  EXPECT_LT(shape->Materials().at(0).Alpha(), halfway);
  // Taken while the wreck still exists, because the raw pointer can't be tested once it is
  // destroyed. The 50 frames below bring the total to 106, or 2.12 s, just past the two seconds.
  const engine::ObjectRef left(wreck);
  Frames(50);
  EXPECT_FALSE(left) << "gone after two seconds";
}

TEST_F(WreckTest, AFlyerDropsFromTheSky) {
  engine::SceneObject& drone = world.CreateObject("Drone");
  drone.GetTransform().SetPosition({0, 30, 0});
  drone.Add<graphics::MeshRenderer>();
  drone.Add<physics::BoxCollider>();
  auto& receiver = drone.Add<FlightDamageReceiver>();
  receiver.HP = 5;
  // 5 - 5 leaves 0, which is enough to kill; no attacker is needed for a wreck to appear.
  receiver.TakeDamage(5, nullptr);
  engine::SceneObject* wreck = Wreckage("Drone (wreck)");
  ASSERT_NE(wreck, nullptr);
  // 50 frames are one second. Free fall would cover about 4.9 m, so the 3 m asked for leaves room
  // for a different start or stepping of the fall.
  Frames(50);
  EXPECT_LT(wreck->GetTransform().Position().y, 30.0f - 3.0f) << "about g/2 metres in a second";
}

TEST_F(WreckTest, HiddenPartsAndAStandingGameLeaveItAlone) {
  GroundDamageReceiver& receiver = Soldier();
  // Hung under the body, so in the wreck it would be found at "Body/Muzzle". It is switched off
  // before the fatal hit because the copy is made during that hit.
  engine::SceneObject& hidden = world.CreateObject("Muzzle", &receiver.Object());
  hidden.Add<graphics::MeshRenderer>();
  hidden.SetActive(false);
  receiver.ApplyDamage(10);
  engine::SceneObject* wreck = Wreckage("Soldier (wreck)");
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(wreck->FindChild("Body/Muzzle"), nullptr) << "what did not show is not copied";
  // 200 frames would be 4 s at normal speed, twice the wreck's life. It is still there because its
  // age follows the scaled time, which stands still at 0.
  world.SetTimeScale(0.0f);
  Frames(200);
  EXPECT_NE(Wreckage("Soldier (wreck)"), nullptr) << "a paused game holds it";
}

}  // namespace
}  // namespace weapons
