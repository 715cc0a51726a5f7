#include "hero/HeroWalk.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/GameManager.h"
#include "hero/HeroMotionManager.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

ENGINE_REGISTER(HeroWalk);

namespace {

// How far ahead of the capsule's side a wall stops the jump's forward push.
constexpr float kBlockReach = 0.1f;
// Where, above the feet, the wall test looks ahead.
constexpr float kChestHeight = 1.0f;

}  // namespace

void HeroWalk::OnFrame() {
  const HeroMotionManager* manager = Manager();
  // A latched press is kept until landing clears it, so presses during a jump are ignored and none
  // is lost between physics steps.
  if (!manager || jump_) return;
  if (ButtonWentDown(jumpButton) && manager->IsCurrentAbility(AbilityCode()) &&
      !manager->IsOverriding()) {
    jump_ = true;
  }
}

void HeroWalk::FixedMove() {
  const bool grounded = Manager()->IsGrounded();
  // Walking goes first: on the take-off step "Jump" is still false, so the hero leaves the ground
  // with its current running velocity.
  MovementManagement(grounded);
  JumpManagement(grounded);
}

void HeroWalk::MovementManagement(bool grounded) {
  HeroMotionManager& manager = *Manager();
  physics::Body& body = *manager.GetBody();
  anim::AnimationController& animator = *manager.Animator();
  if (grounded) {
    // Without a jump, upward speed in the air is dropped, so running over a crest doesn't launch
    // the hero.
    body.useGravity = true;
  } else if (!animator.GetBool("Jump") && body.Velocity().y > 0.0f) {
    manager.RemoveVerticalVelocity();
  }
  manager.TurnTowardsInput(manager.turnSmoothing, true);

  // Capped at 1, so a diagonal (1, 1), 1.41 long, is no faster than straight ahead. Sprint is
  // applied last and overrides the water hero's pace too.
  speed_ = std::min(glm::length(glm::vec2(manager.H(), manager.V())), 1.0f) * runSpeed;
  if (GameManager::Instance().isWaterHero && speed_ > kMovingSpeed) speed_ = kWaterHeroSpeed;
  if (manager.IsSprinting()) speed_ = sprintSpeed;
  animator.SetFloat("Speed", speed_, speedDampTime, GetWorld().Time().delta);

  // On the ground the hero goes where it faces; in the air it keeps what it had.
  if (grounded && !animator.GetBool("Jump")) {
    // Reads back the eased value rather than speed_, so the body gathers pace with the animation:
    // a sprint at 2 settles at 8 m/s. The body's own y velocity is kept for gravity.
    const glm::vec3 ahead = GetTransform().Forward() * animator.GetFloat("Speed") * speedFactor;
    body.SetVelocity({ahead.x, body.Velocity().y, ahead.z});
  }
}

// The lock keeps aiming from taking over mid-jump; landing gives it back (flight may still
// switch on, and frees it).
void HeroWalk::JumpManagement(bool grounded) {
  HeroMotionManager& manager = *Manager();
  physics::Body& body = *manager.GetBody();
  anim::AnimationController& animator = *manager.Animator();
  if (jump_ && !animator.GetBool("Jump") && grounded) {
    manager.LockTempAbility(AbilityCode());
    animator.SetBool("Jump", true);
    airborne_ = false;
    manager.RemoveVerticalVelocity();
    // Running on into a wall would press the hero on it, and the rub would eat the jump.
    if (BlockedAhead()) body.SetVelocity(glm::vec3(0.0f));
    const physics::PhysicsWorld* physicsWorld = physics::PhysicsWorld::Find(GetWorld());
    const float gravity = physicsWorld ? std::abs(physicsWorld->Gravity().y) : 9.81f;
    body.AddForce({0.0f, std::sqrt(2.0f * gravity * jumpHeight), 0.0f},
                  physics::ForceMode::VelocityChange);
    return;
  }
  if (!animator.GetBool("Jump")) return;
  isColliding_ = BlockedAhead();
  if (!grounded) {
    airborne_ = true;
    const glm::vec3 velocity = body.Velocity();
    const float reach = sprintSpeed * speedFactor;
    if (manager.IsMoving() && !isColliding_ && manager.IsLockedByOther(0) &&
        glm::length(glm::vec2(velocity.x, velocity.z)) < reach) {
      body.AddForce(GetTransform().Forward() * jumpInertialForce, physics::ForceMode::Acceleration);
    }
  }
  if (airborne_ && grounded && body.Velocity().y <= 0.0f) {
    manager.UnlockTempAbility(AbilityCode());
    animator.SetBool("Jump", false);
    animator.SetBool("Grounded", true);
    jump_ = false;
    airborne_ = false;
  }
}

bool HeroWalk::BlockedAhead() const {
  physics::PhysicsWorld* physicsWorld = physics::PhysicsWorld::Find(GetWorld());
  if (!physicsWorld) return false;
  const HeroMotionManager& manager = *Manager();
  const engine::Transform& transform = GetTransform();
  const glm::vec3 chest = transform.Position() + glm::vec3(0.0f, kChestHeight, 0.0f);
  for (const physics::Hit& hit : physicsWorld->RaycastAll(
           chest, transform.Forward(), manager.GroundTestRadius() + kBlockReach,
           physics::kDefaultQueryMask, physics::Triggers::Ignore)) {
    const physics::Collider* collider = hit.collider.Get();
    if (collider && collider->AttachedBody() != manager.GetBody()) return true;
  }
  return false;
}

}  // namespace game
