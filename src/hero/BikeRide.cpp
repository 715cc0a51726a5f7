/*
 * Drives a bike from the manager's input in two loops. The fixed step turns the bike towards the
 * camera-relative input, eases its speed and sets the body's horizontal velocity. The frame step
 * only reads the turn rate and speed left by the fixed step, to lean the frame, feed the rider's
 * animation and roll the wheels.
 */
#include "hero/BikeRide.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "hero/HeroMotionManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Body.h"

namespace game {

ENGINE_REGISTER(BikeRide);

namespace {

// The slowest share of the wanted speed, in a turn of 90 degrees or more.
constexpr float kTightTurnShare = 0.35f;
// The lean grows with the speed up to this share of the top speed.
constexpr float kFullLeanShare = 0.3f;
constexpr float kLeanEase = 8.0f;  // per second

// Degrees about the vertical axis: 0 along +z, 90 along +x.
float YawOf(glm::vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// `degrees` brought into -180..180.
float Wrapped(float degrees) {
  // Gives the shorter way round: yaws of 170 and -170 differ by 340, which becomes -20.
  return std::remainder(degrees, 360.0f);
}

}  // namespace

void BikeRide::FixedMove() {
  HeroMotionManager& manager = *Manager();
  physics::Body& body = *manager.GetBody();
  const float dt = engine::Clock::kFixedDelta;
  const glm::vec3 forward = manager.CameraForward(true);
  const glm::vec3 right{forward.z, 0.0f, -forward.x};
  const glm::vec3 input = forward * manager.V() + right * manager.H();
  // Capped because full input on both axes would otherwise count as about 1.41.
  const float strength = std::min(glm::length(input), 1.0f);

  float degreesOff = 0.0f;
  turning_ = 0.0f;
  if (strength > 0.0f) {
    const glm::vec3 heading = glm::normalize(input);
    // Measured before TurnTowards, which changes the forward direction this angle is taken from.
    degreesOff = std::abs(Wrapped(YawOf(heading) - YawOf(GetTransform().Forward())));
    turning_ = TurnTowards(heading, dt) / dt;
  }
  // Without input the wanted speed is 0, so the bike brakes. Speed and heading keep changing in
  // the air too; only the velocity write below needs ground.
  const float wanted = SpeedWanted(strength, degreesOff);
  const float rate = wanted > speed_ ? acceleration : braking;
  speed_ += std::clamp(wanted - speed_, -rate * dt, rate * dt);

  // Off the ground it keeps what it had.
  if (!manager.IsGrounded()) return;
  const glm::vec3 ahead = GetTransform().Forward() * speed_;
  body.SetVelocity({ahead.x, body.Velocity().y, ahead.z});
}

float BikeRide::TurnTowards(glm::vec3 heading, float dt) {
  const float yaw = YawOf(GetTransform().Forward());
  const float limit = turnRate * dt;
  const float step = std::clamp(Wrapped(YawOf(heading) - yaw), -limit, limit);
  GetTransform().SetRotation(engine::EulerToQuat({0.0f, yaw + step, 0.0f}));
  return step;
}

float BikeRide::SpeedWanted(float strength, float degreesOff) const {
  const HeroMotionManager& manager = *Manager();
  const float full = manager.IsSprinting() ? boostSpeed : topSpeed;
  // At 60 degrees off the share is 0.5; past about 69.5 degrees the floor of 0.35 takes over.
  const float share =
      std::max(std::cos(glm::radians(std::min(degreesOff, 90.0f))), kTightTurnShare);
  return strength * full * share;
}

void BikeRide::OnFrame() {
  const float dt = GetWorld().Time().delta;
  const float turnShare = turnRate > 0.0f ? std::clamp(turning_ / turnRate, -1.0f, 1.0f) : 0.0f;
  const float speedShare =
      topSpeed > 0.0f ? std::min(std::abs(speed_) / (kFullLeanShare * topSpeed), 1.0f) : 0.0f;
  const float leanWanted = -turnShare * speedShare * leanAngle;
  // The cap stops a frame longer than 0.125 s from overshooting the wanted lean.
  lean_ += (leanWanted - lean_) * std::min(kLeanEase * dt, 1.0f);
  if (engine::SceneObject* leaning = frame.Get()) {
    leaning->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, lean_});
    // The rider's pose on the frame reads the speed, as a share of the top speed.
    if (auto* rider = leaning->Get<anim::AnimationController>(); rider && topSpeed > 0.0f) {
      rider->SetFloat("Speed", speed_ / topSpeed);
    }
  }
  if (wheelRadius <= 0.0f) return;
  // Rolling without slip: 10 units per second on a radius of 0.5 is 20 radians, about 1146
  // degrees, per second.
  roll_ = std::fmod(roll_ + glm::degrees(speed_ / wheelRadius) * dt, 360.0f);
  for (const engine::ObjectRef& wheel : wheels) {
    if (engine::SceneObject* w = wheel.Get()) w->GetTransform().SetLocalEulerAngles({roll_, 0, 0});
  }
}

}  // namespace game
