/*
 * Places the play camera around the hero each frame. Drag input accumulates into yaw and pitch,
 * which give the aim rotation; a sight test then picks how far back the camera may sit, the
 * offsets ease towards that, and a last sweep from the pivot shortens the way if something solid
 * is met. The offset and field-of-view setters change targets only, so their effect arrives
 * through the easing in OnFrame. OnCreate must run first: it fills in the transform pointer and
 * the starting offsets that the frame step relies on.
 */
#include "camera/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "core/GameModes.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

ENGINE_REGISTER(ThirdPersonOrbitCamBasicAir);
ENGINE_REGISTER(OrbitCamLand);

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The share of the hero's capsule height at which the line of sight meets the hero.
constexpr float kSightHeight = 0.75f;
// The forward sight test stops this much short of the camera's distance at creation.
constexpr float kSightReachMargin = 0.5f;

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void OrbitCamera::SetTargetOffsets(glm::vec3 newPivotOffset, glm::vec3 newCamOffset) {
  targetPivotOffset = newPivotOffset;
  targetCamOffset = newCamOffset;
}

void OrbitCamera::ResetTargetOffsets() {
  SetTargetOffsets(pivotOffset, camOffset);
}

// Measures how far the eased pivot still is from the given one; it shrinks towards 0 as the easing
// settles.
float OrbitCamera::GetCurrentPivotMagnitude(glm::vec3 finalPivotOffset) const {
  return glm::length(finalPivotOffset - smoothPivotOffset);
}

void OrbitCamera::OnCreate() {
  cam = &GetTransform();
  camera_ = engine::Ref<graphics::Camera>(Object().Get<graphics::Camera>());
  if (!camera_) {
    GetWorld().LogError("Orbit camera on '" + Object().Name() + "' found no camera on its object");
  }
  if (const engine::SceneObject* hero = player.Get()) {
    const glm::vec3 heroPosition = hero->GetTransform().Position();
    // The offsets go in without the hero's yaw: the sight reach needs only their length, and
    // OnFrame sets position and rotation anew.
    cam->SetPosition(heroPosition + pivotOffset + camOffset);
    cam->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    relCameraPos = cam->Position() - heroPosition;
    angleH = hero->GetTransform().EulerAngles().y;
    if (!hero->Get<physics::CapsuleCollider>()) {
      GetWorld().LogError("Orbit camera on '" + Object().Name() + "': its player '" + hero->Name() +
                          "' carries no capsule collider");
    }
  }
  // With the default offsets the camera starts (0.4, 1.5, -2) from the hero, about 2.53 away, so
  // the forward sight test reaches about 2.03.
  relCameraPosMag = glm::length(relCameraPos) - kSightReachMargin;
  smoothPivotOffset = pivotOffset;
  smoothCamOffset = camOffset;
  defaultFOV = camera_ ? camera_->fieldOfView : 0.0f;
  targetPivotOffset = pivotOffset;
  targetCamOffset = camOffset;
  targetFOV = defaultFOV;
  targetMaxVerticalAngle = maxVerticalAngle;
}

void OrbitCamera::ReadDrag(float dt) {
  const engine::World& world = GetWorld();
  float dx = 0.0f;
  float dy = 0.0f;
  if (GameManager::Instance().MobileController) {
    if (const auto* joystick = world.Service<input::Joystick>()) {
      dx = joystick->GetAxis("Mouse X");
      dy = joystick->GetAxis("Mouse Y");
    }
  } else if (const auto* input = world.Service<input::Input>()) {
    dx = input->GetAxis("Mouse X");
    dy = input->GetAxis("Mouse Y");
  }
  // An axis value of 1 held for one second turns the view by 6 degrees at the default speed.
  angleH += dx * horizontalAimingSpeed * dt;
  angleV += dy * verticalAimingSpeed * dt;
}

void OrbitCamera::OnFrame() {
  engine::SceneObject* hero = player.Get();
  if (!hero) return;
  engine::Transform& heroTransform = hero->GetTransform();
  const float dt = GetWorld().Time().delta;

  // Done before the drag is read, so this frame's input still counts on top of the fresh angles.
  if (behindPlayer_) {
    behindPlayer_ = false;
    angleH = heroTransform.EulerAngles().y;
    angleV = 0.0f;
  }
  ReadDrag(dt);
  const float cap = GameManager::Instance().isWaterHero ? kWaterPitchCap : targetMaxVerticalAngle;
  // std::clamp needs its bounds in order, so the upper one never drops below the minimum: a cap of
  // -70 with a minimum of -60 holds the pitch at -60.
  angleV = std::clamp(angleV, minVerticalAngle, std::max(minVerticalAngle, cap));

  const glm::quat yaw = glm::angleAxis(glm::radians(angleH), kUp);
  const glm::quat aim = engine::EulerToQuat({-angleV, angleH, 0.0f});
  cam->SetRotation(aim);
  // Must follow SetRotation, because OrbitCamLand reads the view angles back from this transform.
  FollowAim(heroTransform);

  if (graphics::Camera* camera = camera_.Get()) {
    camera->fieldOfView = glm::mix(camera->fieldOfView, targetFOV, Clamp01(dt));
  }

  const glm::vec3 heroPosition = heroTransform.Position();
  // Tested with the target offsets rather than the eased ones, so the pull-in is decided for where
  // the camera is heading.
  const float z = ClearSightZ(heroPosition + yaw * targetPivotOffset, aim);

  // At the default rate of 10, a 0.02 s frame closes a fifth of the gap; the clamp keeps a long
  // frame from overshooting.
  const float t = Clamp01(smooth * dt);
  smoothPivotOffset = glm::mix(smoothPivotOffset, targetPivotOffset, t);
  smoothCamOffset = glm::mix(smoothCamOffset, {targetCamOffset.x, targetCamOffset.y, z}, t);
  const glm::vec3 pivot = heroPosition + yaw * smoothPivotOffset;
  cam->SetPosition(SeenFromPivot(pivot, aim));
}

glm::vec3 OrbitCamera::SeenFromPivot(glm::vec3 pivot, const glm::quat& aim) const {
  // The pull-in above only shortens the distance behind the hero: the shoulder offset can still
  // put the lens inside a wall beside him, and the eased offsets lag a quick tilt into the
  // ground. So the lens goes out from the pivot straight back, then sideways to the shoulder,
  // and stops short of whatever solid lies on either leg.
  const glm::vec3 behind = pivot + aim * glm::vec3(0.0f, smoothCamOffset.y, smoothCamOffset.z);
  const glm::vec3 back = FirstSolidOnTheWay(pivot, behind);
  // A free way returns its end point unchanged, so an exact comparison is enough to tell that the
  // first leg was blocked.
  if (back != behind) return back;
  return FirstSolidOnTheWay(behind, pivot + aim * smoothCamOffset);
}

glm::vec3 OrbitCamera::FirstSolidOnTheWay(glm::vec3 from, glm::vec3 to) const {
  physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(GetWorld());
  const glm::vec3 way = to - from;
  const float reach = glm::length(way);
  if (!physics || reach <= 0.0f) return to;
  const auto hit = physics->SphereCast(from, kSightRadius, way, reach, physics::kDefaultQueryMask,
                                       physics::Triggers::Ignore, player.Get());
  if (!hit || hit->object.Get() == &Object()) return to;
  // A hit 1.5 along a way of length 2 leaves the lens at three quarters of it.
  return from + way * (hit->distance / reach);
}

float OrbitCamera::ClearSightZ(glm::vec3 base, const glm::quat& aim) const {
  float z = targetCamOffset.z;
  if (z > 0.0f) return z;
  // From -2 the steps are -1.5, -1, -0.5 and 0, where the loop ends without a test. From -1.8 they
  // stop at -0.3, since another step would put the camera in front of the pivot.
  while (z != 0.0f) {
    const glm::vec3 candidate = base + aim * glm::vec3(targetCamOffset.x, targetCamOffset.y, z);
    if (DoubleViewingPosCheck(candidate, std::abs(z)) || z + kPullInStep > 0.0f) break;
    z += kPullInStep;
  }
  return z;
}

// The line must be clear both from the camera to the hero and back. A capsule 2 high puts the
// hero's end 1.5 above his position; without a capsule it is the position itself. The hero must
// exist here, which OnFrame's early return ensures.
bool OrbitCamera::DoubleViewingPosCheck(glm::vec3 checkPos, float offset) const {
  const auto* capsule = player.Get()->Get<physics::CapsuleCollider>();
  const float h = capsule ? kSightHeight * capsule->height : 0.0f;
  return ViewingPosCheck(checkPos, h) && ReverseViewingPosCheck(checkPos, h, offset);
}

bool OrbitCamera::ViewingPosCheck(glm::vec3 checkPos, float deltaPlayerHeight) const {
  const glm::vec3 target = player.Get()->GetTransform().Position() + deltaPlayerHeight * kUp;
  return SightClear(checkPos, target, relCameraPosMag, nullptr, nullptr);
}

bool OrbitCamera::ReverseViewingPosCheck(glm::vec3 checkPos, float deltaPlayerHeight,
                                         float maxDistance) const {
  const glm::vec3 origin = player.Get()->GetTransform().Position() + deltaPlayerHeight * kUp;
  // From inside the hero: his own capsule is not in the way.
  return SightClear(origin, checkPos, maxDistance, &Object(), player.Get());
}

bool OrbitCamera::SightClear(glm::vec3 origin, glm::vec3 towards, float maxDistance,
                             const engine::SceneObject* exemptToo,
                             const engine::SceneObject* unseen) const {
  physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(GetWorld());
  if (!physics) return true;
  const auto hit = physics->SphereCast(origin, kSightRadius, towards - origin, maxDistance,
                                       physics::kDefaultQueryMask, physics::Triggers::Hit, unseen);
  if (!hit) return true;
  const engine::SceneObject* met = hit->object.Get();
  // The forward cast does not leave the hero out, so meeting him first means that nothing stood in
  // between.
  if (!met || met == player.Get() || met == exemptToo) return true;
  const auto* firstCollider = met->Get<physics::Collider>();
  return firstCollider && firstCollider->isTrigger;
}

void OrbitCamLand::FollowAim(engine::Transform& hero) {
  const GameManager& session = GameManager::Instance();
  if (session.Mode != game::kAirMode || !session.isFly) return;
  const glm::vec3 view = GetTransform().EulerAngles();
  // Pitch and yaw come from the view, while the hero keeps his own roll.
  hero.SetEulerAngles({view.x, view.y, hero.EulerAngles().z});
}

}  // namespace game
