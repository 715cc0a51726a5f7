#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "hero/MotionAbility.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The motorbike's only ability, beside a HeroMotionManager on the bike: it rides towards the
// camera-relative input. The stick's deflection sets the speed it gathers up to (`topSpeed`, or
// `boostSpeed` while the manager sprints); it turns at most `turnRate` and slows into tight turns,
// so it rounds a corner instead of spinning on the spot. The frame leans into the turn and the
// wheels roll with the ground.
class BikeRide : public MotionAbility {
 public:
  float topSpeed = 14.0f;                 // m/s at full stick
  float boostSpeed = 22.0f;               // m/s at full stick while boosting
  float acceleration = 9.0f;              // m/s^2 gathering speed
  float braking = 18.0f;                  // m/s^2 losing it
  float turnRate = 120.0f;                // degrees a second, at most
  float leanAngle = 25.0f;                // degrees, at the full turn rate
  engine::ObjectRef frame;                // the part that leans; its local roll is set
  std::vector<engine::ObjectRef> wheels;  // rolled about their local x
  float wheelRadius = 0.35f;              // m

  void FixedMove() override;
  void OnFrame() override;

  float Speed() const { return speed_; }

  ENGINE_DESCRIBE(BikeRide) {
    ENGINE_BASE(MotionAbility);
    ENGINE_FIELD(topSpeed).NotNegative();
    ENGINE_FIELD(boostSpeed).NotNegative();
    ENGINE_FIELD(acceleration).NotNegative();
    ENGINE_FIELD(braking).NotNegative();
    ENGINE_FIELD(turnRate).NotNegative();
    ENGINE_FIELD(leanAngle).Within(-90.0, 90.0);
    ENGINE_FIELD(frame);
    ENGINE_FIELD(wheels);
    ENGINE_FIELD(wheelRadius).Positive();
  }

 protected:
  bool IsDefault() const override { return true; }

 private:
  // Turns the bike towards `heading` by at most this step's share of the turn rate; returns the
  // signed degrees turned.
  float TurnTowards(glm::vec3 heading, float dt);
  float SpeedWanted(float strength, float degreesOff) const;

  float speed_ = 0.0f;
  float turning_ = 0.0f;  // degrees a second, the last step's turn
  float lean_ = 0.0f;     // degrees, eased towards the turn
  float roll_ = 0.0f;     // degrees the wheels have turned
};

}  // namespace game
