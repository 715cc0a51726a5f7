#include "platform/anim/FigurePose.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace anim {

ENGINE_REGISTER(FigurePose);

namespace {

constexpr glm::vec3 kAcross{1.0f, 0.0f, 0.0f};  // the axis the trunk, hips and knees bend about
constexpr glm::vec3 kAhead{0.0f, 0.0f, 1.0f};   // the axis a thigh spreads about
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kTwoPi = 6.2831853f;

constexpr float kEaseRate = 10.0f;     // per second: how fast a pose gives way to the next
constexpr float kMaxCadence = 4.0f;    // strides a second, whatever the ground speed reads
constexpr float kMovingInput = 0.1f;   // of the stick: less is hovering in flight
constexpr float kStillSpeed = 0.05f;   // of the top speed: a saddle below it stands still
constexpr float kBoardSway = 2.2f;     // radians a second of the board's rocking
constexpr float kBreath = 1.8f;        // radians a second of the idle breath
constexpr float kClimbForTuck = 3.0f;  // units a second rising, for the full jump tuck

using Pose = FigurePose::Pose;
using LegAngles = FigurePose::LegAngles;

LegAngles Mix(const LegAngles& a, const LegAngles& b, float t) {
  return {std::lerp(a.swing, b.swing, t), std::lerp(a.spread, b.spread, t),
          std::lerp(a.knee, b.knee, t)};
}

Pose Mix(const Pose& a, const Pose& b, float t) {
  return {std::lerp(a.lean, b.lean, t), std::lerp(a.drop, b.drop, t), Mix(a.left, b.left, t),
          Mix(a.right, b.right, t)};
}

glm::quat Turn(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

float EaseTowards(float current, float wanted, float dt) {
  return current + (wanted - current) * (1.0f - std::exp(-kEaseRate * dt));
}

// Off the ground, rising out of a jump: knees drawn up.
constexpr Pose kTuck{10.0f, 0.0f, {50.0f, 6.0f, 95.0f}, {20.0f, 6.0f, 70.0f}};
// Falling: legs apart, reaching for the ground.
constexpr Pose kFall{-4.0f, 0.0f, {18.0f, 12.0f, 30.0f}, {-12.0f, 12.0f, 40.0f}};
// Hovering in flight: hanging upright, knees loose.
constexpr Pose kHover{8.0f, 0.0f, {12.0f, 4.0f, 30.0f}, {-4.0f, 4.0f, 18.0f}};
// Flying ahead: lying along the heading, legs trailing.
constexpr Pose kFlyAhead{82.0f, 0.0f, {-6.0f, 5.0f, 14.0f}, {2.0f, 5.0f, 6.0f}};
// In the saddle, feet on the pegs; and the left foot put down at a standstill. The legs hang
// from the trunk, so their swings count its lean in.
constexpr Pose kSeated{28.0f, 0.0f, {100.0f, 10.0f, 92.0f}, {100.0f, 10.0f, 92.0f}};
constexpr LegAngles kFootDown{32.0f, 12.0f, 0.0f};

}  // namespace

void FigurePose::OnCreate() {
  const auto restOf = [](const engine::ObjectRef& part) {
    const engine::SceneObject* object = part.Get();
    if (!object) return Rest{};
    const engine::Transform& t = object->GetTransform();
    return Rest{t.LocalPosition(), t.LocalRotation(), t.LocalScale().y};
  };
  for (const engine::ObjectRef& part : trunk) trunkRest_.push_back(restOf(part));
  for (auto [leg, rest] : {std::pair{&leftLeg, &leftRest_}, std::pair{&rightLeg, &rightRest_}}) {
    rest->thigh = restOf(leg->thigh);
    rest->shin = restOf(leg->shin);
    rest->hip = rest->thigh.position + rest->thigh.rotation * (kUp * rest->thigh.halfLength);
  }
  const LegAngles still;
  const glm::quat upright{1.0f, 0.0f, 0.0f, 0.0f};
  restFootLow_ =
      std::min(FootOf(leftRest_, still, upright).y, FootOf(rightRest_, still, upright).y);
}

void FigurePose::OnAfterFrame() {
  const auto* controller = Object().Get<AnimationController>();
  if (controller && !controller->Enabled()) return;
  const float dt = GetWorld().Time().delta;
  const glm::vec3 at = GetTransform().Position();
  if (hasLastPosition_ && dt > 0.0f) {
    const glm::vec3 velocity = (at - lastPosition_) / dt;
    groundSpeed_ = std::hypot(velocity.x, velocity.z);
    climb_ = velocity.y;
  }
  lastPosition_ = at;
  hasLastPosition_ = true;
  shown_ = Wanted(Read(), dt);
  Apply(shown_);
}

FigurePose::Reading FigurePose::Read() const {
  const auto* controller = Object().Get<AnimationController>();
  if (!controller) return {};
  const float h = controller->GetFloat("H");
  const float v = controller->GetFloat("V");
  return {controller->GetFloat("Speed"), controller->GetBool("Grounded"),
          controller->GetBool("Jump"), controller->GetBool("Fly"), std::hypot(h, v) > kMovingInput};
}

FigurePose::Pose FigurePose::Wanted(const Reading& reading, float dt) {
  if (stance == Stance::Riding) return RidingPose(reading.speed, dt);
  Pose ground = Gait(reading.speed, dt);
  ground.drop = FootDrop(ground);
  airShare_ = EaseTowards(airShare_, !reading.grounded || reading.flying ? 1.0f : 0.0f, dt);
  flyShare_ = EaseTowards(flyShare_, reading.flying && reading.moving ? 1.0f : 0.0f, dt);
  return Mix(Mix(ground, Airborne(reading), airShare_), kFlyAhead, flyShare_);
}

// The stride's reach and knee lift grow with "Speed" (1 a run, 2 a sprint); its cadence follows
// the ground speed, so that a foot on the ground moves back as fast as the figure moves on.
FigurePose::Pose FigurePose::Gait(float speed, float dt) {
  const float gait = std::clamp(speed, 0.0f, 2.0f);
  const float run = std::min(gait, 1.0f);
  const float sprint = std::max(gait - 1.0f, 0.0f);
  if (stance == Stance::Board) {
    phase_ = std::fmod(phase_ + kBoardSway * dt, kTwoPi);
    const float lean = 4.0f + 8.0f * run;
    const float knee = 16.0f + 14.0f * run + 4.0f * std::sin(phase_);
    return {lean, 0.0f, {lean + 14.0f, 12.0f, knee}, {lean - 14.0f, 12.0f, knee}};
  }
  const float reach = 30.0f * std::sqrt(run) + 8.0f * sprint;
  const float lift = 15.0f * std::sqrt(run) + 40.0f * run + 25.0f * sprint;
  const float legLength = 2.0f * (leftRest_.thigh.halfLength + leftRest_.shin.halfLength);
  const float stride = 4.0f * legLength * std::sin(glm::radians(reach));
  if (stride > 1e-3f) {
    const float cadence = std::min(groundSpeed_ / stride, kMaxCadence);
    phase_ = std::fmod(phase_ + kTwoPi * cadence * dt, kTwoPi);
  }
  // Standing, he breathes: the trunk rocks a little, less as he gets going.
  breath_ = std::fmod(breath_ + kBreath * dt, kTwoPi);
  // The legs swing about the upright, not about the leaning trunk they hang from.
  const float lean = 3.0f * run + 9.0f * sprint + 1.5f * (1.0f - run) * std::sin(breath_);
  const auto leg = [&](float phase) {
    return LegAngles{lean + reach * std::sin(phase), 0.0f,
                     4.0f * run + lift * std::max(0.0f, std::cos(phase))};
  };
  return {lean, 0.0f, leg(phase_), leg(phase_ + kTwoPi / 2.0f)};
}

FigurePose::Pose FigurePose::RidingPose(float speed, float dt) {
  stillShare_ = EaseTowards(stillShare_, std::abs(speed) < kStillSpeed ? 1.0f : 0.0f, dt);
  Pose pose = kSeated;
  pose.left = Mix(kSeated.left, kFootDown, stillShare_);
  return pose;
}

// Rising out of a jump the knees come up; falling, or off a ledge, the legs reach down.
FigurePose::Pose FigurePose::Airborne(const Reading& reading) const {
  if (reading.flying) return kHover;
  const float rising = reading.jumping ? std::clamp(climb_ / kClimbForTuck, 0.0f, 1.0f) : 0.0f;
  return Mix(kFall, kTuck, rising);
}

// How far the trunk must come down for the lower foot to stay where the scene stood it.
float FigurePose::FootDrop(const Pose& pose) const {
  const glm::quat lean = Turn(pose.lean, kAcross);
  const float low =
      std::min(FootOf(leftRest_, pose.left, lean).y, FootOf(rightRest_, pose.right, lean).y);
  return low - restFootLow_;
}

void FigurePose::Apply(const Pose& pose) {
  const glm::quat lean = Turn(pose.lean, kAcross);
  const glm::vec3 down = kUp * pose.drop;
  for (size_t i = 0; i < trunk.size() && i < trunkRest_.size(); ++i) {
    engine::SceneObject* part = trunk[i].Get();
    if (!part) continue;
    const Rest& rest = trunkRest_[i];
    part->GetTransform().SetLocalPosition(pivot + lean * (rest.position - pivot) - down);
    part->GetTransform().SetLocalRotation(lean * rest.rotation);
  }
  PlaceLeg(leftLeg, leftRest_, pose.left, lean, pose.drop);
  PlaceLeg(rightLeg, rightRest_, pose.right, lean, pose.drop);
}

namespace {

// A leg's thigh turn: swung forward, spread out to its own side, carried by the trunk.
glm::quat ThighTurn(glm::vec3 hip, const LegAngles& angles, const glm::quat& lean) {
  const float outward = hip.x < 0.0f ? -angles.spread : angles.spread;
  return lean * Turn(-angles.swing, kAcross) * Turn(outward, kAhead);
}

}  // namespace

void FigurePose::PlaceLeg(const FigureLeg& leg, const LegRest& rest, const LegAngles& angles,
                          const glm::quat& lean, float drop) {
  const glm::vec3 hip = pivot + lean * (rest.hip - pivot) - kUp * drop;
  const glm::quat thighTurn = ThighTurn(rest.hip, angles, lean);
  const glm::vec3 knee = hip - thighTurn * kUp * (2.0f * rest.thigh.halfLength);
  if (engine::SceneObject* thigh = leg.thigh.Get()) {
    thigh->GetTransform().SetLocalPosition(hip - thighTurn * kUp * rest.thigh.halfLength);
    thigh->GetTransform().SetLocalRotation(thighTurn * rest.thigh.rotation);
  }
  const glm::quat shinTurn = thighTurn * Turn(angles.knee, kAcross);
  if (engine::SceneObject* shin = leg.shin.Get()) {
    shin->GetTransform().SetLocalPosition(knee - shinTurn * kUp * rest.shin.halfLength);
    shin->GetTransform().SetLocalRotation(shinTurn * rest.shin.rotation);
  }
}

glm::vec3 FigurePose::FootOf(const LegRest& rest, const LegAngles& angles,
                             const glm::quat& lean) const {
  const glm::vec3 hip = pivot + lean * (rest.hip - pivot);
  const glm::quat thighTurn = ThighTurn(rest.hip, angles, lean);
  const glm::quat shinTurn = thighTurn * Turn(angles.knee, kAcross);
  return hip - thighTurn * kUp * (2.0f * rest.thigh.halfLength) -
         shinTurn * kUp * (2.0f * rest.shin.halfLength);
}

}  // namespace anim
