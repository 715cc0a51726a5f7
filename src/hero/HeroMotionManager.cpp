/*
 * Works in two beats. Each frame stores the move axes and the sprint state, then uses them to feed
 * the animator, pose the arms of the air and water heroes and set the camera's view. Each physics
 * step lets the overriding abilities move the hero, or the current one when there are none.
 * Abilities call back into TurnTowardsInput, which turns the hero by the axes the latest frame
 * stored and returns the direction to push him in. Integer codes tie the current ability and the
 * temporary lock to the subscribed abilities.
 */
#include "hero/HeroMotionManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "arms/IKControl.h"
#include "arms/IKHandler.h"
#include "camera/OrbitCamera.h"
#include "core/GameManager.h"
#include "core/GameModes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/WeaponController.h"

namespace game {

ENGINE_REGISTER(HeroMotionManager);

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// A vector this short counts as having no direction; dividing by its length would only magnify
// rounding noise.
constexpr float kTiny = 1e-6f;
// The gun's local angles: pointing ahead at rest, tipped to the flight or swimming pose moving.
constexpr glm::vec3 kAirGunResting{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kAirGunMoving{270.0f, 0.0f, 0.0f};
constexpr glm::vec3 kWaterGunResting{3.0f, 0.0f, 0.0f};
constexpr glm::vec3 kWaterGunMoving{273.0f, 0.0f, 0.0f};

// Entry `index` of a hand-target list, or nothing when the list is too short.
engine::ObjectRef HandTarget(const std::vector<engine::ObjectRef>& targets, size_t index) {
  return index < targets.size() ? targets[index] : engine::ObjectRef();
}

// Hands on the resting (0) or moving (1) targets of the level's IK holder.
void PlaceHands(IKControl& ik, size_t entry) {
  const IKHandler* hands = IKHandler::Static.Get();
  // Without a holder the hands keep the targets they had, whereas a list that is too short hands
  // them an empty reference.
  if (!hands) return;
  ik.IKPoints.rightHand = HandTarget(hands->RightIks, entry);
  ik.IKPoints.leftHand = HandTarget(hands->LeftIks, entry);
}

template <class Controller>
void TurnFirstLauncher(const engine::SceneObject& hero, glm::vec3 angles) {
  const Controller* guns = hero.Get<Controller>();
  if (!guns) return;
  if (auto* first = guns->At(0)) first->GetTransform().SetLocalEulerAngles(angles);
}

// Gives exactly zero for a vector without direction, so callers can test for that with a plain
// comparison.
glm::vec3 Normalized(glm::vec3 v) {
  const float length = glm::length(v);
  return length > kTiny ? v / length : glm::vec3(0.0f);
}

// A unit direction tipped back to at most `maxPitch` degrees above or below the ground plane.
glm::vec3 WithinPitch(glm::vec3 heading, float maxPitch) {
  const float across = glm::length(glm::vec2(heading.x, heading.z));
  const float limit = glm::radians(std::clamp(maxPitch, 0.0f, 90.0f));
  const float pitch = std::atan2(heading.y, across);
  // A heading straight up or down has no ground direction to rebuild from, so it passes unchanged.
  if (std::abs(pitch) <= limit || across <= kTiny) return heading;
  const glm::vec3 ahead = glm::vec3(heading.x, 0.0f, heading.z) / across;
  // With a limit of 60 degrees, a climb of 80 becomes 0.5 ahead and 0.87 up, still of unit length;
  // a dive gets -0.87.
  return ahead * std::cos(limit) + kUp * std::copysign(std::sin(limit), pitch);
}

}  // namespace

void HeroMotionManager::OnCreate() {
  animator_ = engine::Ref<anim::AnimationController>(Object().Get<anim::AnimationController>());
  body_ = engine::Ref<physics::Body>(Object().Get<physics::Body>());
  // Read once, so a radius changed later does not reach the ground test.
  if (const auto* capsule = Object().Get<physics::CapsuleCollider>()) {
    colliderRadius_ = capsule->radius;
  }
  const std::string where = "HeroMotionManager on '" + Object().Name() + "'";
  if (!animator_) GetWorld().LogError(where + " finds no AnimationController on its object");
  if (!body_) GetWorld().LogError(where + " finds no Body on its object");
}

void HeroMotionManager::OnFrame() {
  // The axes must be fresh before the arm poses and the sprint, which all ask IsMoving.
  ReadInput();
  anim::AnimationController* animator = Animator();
  const float dt = GetWorld().Time().delta;
  if (animator) {
    // Only the animator gets damped values; motion uses h_ and v_ as they were read.
    animator->SetFloat("H", h_, kInputDampTime, dt);
    animator->SetFloat("V", v_, kInputDampTime, dt);
  }
  const GameManager& session = GameManager::Instance();
  if (session.isAirHero && session.isFly) PoseAirHeroArms();
  if (session.isWaterHero) PoseWaterHeroArms();
  ReadSprint();
  UpdateSprintView();
  if (animator) animator->SetBool("Grounded", IsGrounded());
}

// The air hero always flies forward on touch devices: the drag steers the camera, and the camera
// turns the hero with it.
void HeroMotionManager::ReadInput() {
  const GameManager& session = GameManager::Instance();
  const engine::World& world = GetWorld();
  if (session.MobileController) {
    const auto* joystick = world.Service<input::Joystick>();
    h_ = joystick ? joystick->GetAxis("Horizontal") : 0.0f;
    if (session.Mode == kAirMode && session.isFly) {
      // A constant forward input keeps IsMoving true for the whole flight, even with the joystick
      // at rest.
      v_ = kAirFlightForward;
    } else {
      v_ = joystick ? joystick->GetAxis("Vertical") : 0.0f;
    }
    return;
  }
  const auto* engineInput = world.Service<input::Input>();
  h_ = engineInput ? engineInput->GetAxis("Horizontal") : 0.0f;
  v_ = engineInput ? engineInput->GetAxis("Vertical") : 0.0f;
}

// Standing still swaps the targets but leaves ikActive as it is.
void HeroMotionManager::PoseAirHeroArms() {
  IKControl* ik = Object().Get<IKControl>();
  if (!IsMoving()) {
    if (ik) PlaceHands(*ik, 0);
    TurnFirstLauncher<weapons::FlightWeaponController>(Object(), kAirGunResting);
    return;
  }
  if (ik) {
    PlaceHands(*ik, 1);
    ik->ikActive = true;
  }
  TurnFirstLauncher<weapons::FlightWeaponController>(Object(), kAirGunMoving);
}

// While the water hero moves, a "SetIk" is queued every frame: the first lands 0.7 s after it set
// off and the rest follow frame by frame until standing still cancels them.
void HeroMotionManager::PoseWaterHeroArms() {
  if (!IsMoving()) {
    if (IKControl* ik = Object().Get<IKControl>()) PlaceHands(*ik, 0);
    TurnFirstLauncher<weapons::GroundWeaponController>(Object(), kWaterGunResting);
    CancelCalls("SetIk");
    return;
  }
  // The gun tips at once, the hands later: a move of 0.5 s ends before the first SetIk lands, so
  // they stay on the resting targets.
  TurnFirstLauncher<weapons::GroundWeaponController>(Object(), kWaterGunMoving);
  CallAfter("SetIk", kSetIkDelay);
}

// The name in CallAfter and CancelCalls has to match the one described in the header.
void HeroMotionManager::SetIk() {
  IKControl* ik = Object().Get<IKControl>();
  if (!ik) return;
  PlaceHands(*ik, 1);
  ik->ikActive = true;
}

// Touch devices sprint through the boost toggle alone.
void HeroMotionManager::ReadSprint() {
  // Leaving here keeps what ToggleSprint stored; without touch controls the held button overwrites
  // sprint_ every frame.
  if (GameManager::Instance().MobileController) return;
  const auto* engineInput = GetWorld().Service<input::Input>();
  sprint_ = engineInput && engineInput->ButtonHeld(sprintButton);
}

// The wide view is set on every sprinting frame but reset just once afterwards, so outside a
// sprint this does not overwrite a view set elsewhere. Stopping ends it too, since IsSprinting
// needs movement.
void HeroMotionManager::UpdateSprintView() {
  OrbitCamera* camera = Camera();
  if (IsSprinting()) {
    changedFOV_ = true;
    if (camera) camera->SetFOV(sprintFOV);
  } else if (changedFOV_) {
    if (camera) camera->ResetFOV();
    changedFOV_ = false;
  }
}

// A missing sound is logged but does not keep the sprint from switching.
void HeroMotionManager::ToggleSprint() {
  engine::SceneObject* nos = GetWorld().Find("NOS");
  audio::AudioSource* sound = nos ? nos->Get<audio::AudioSource>() : nullptr;
  if (!sound) GetWorld().LogError("ToggleSprint: no object 'NOS' with an AudioSource");
  if (isSprint) {
    if (sound) sound->Stop();
    isSprint = false;
  } else {
    if (sound) sound->Play();
    isSprint = true;
  }
  sprint_ = isSprint;
}

void HeroMotionManager::OnFixedStep() {
  // HeroFlight::FixedMove dereferences the body unchecked and relies on this guard.
  if (!GetBody() || !Animator()) return;
  if (IsOverriding()) {
    // FixedMove must not add or revoke overrides, as that would change the vector under this loop.
    // The current ability stays shut out even if no entry here is enabled.
    for (const auto& ability : overriding_) {
      if (MotionAbility* live = ability.Get(); live && live->ActiveAndEnabled()) live->FixedMove();
    }
    return;
  }
  if (MotionAbility* current = Ability(currentAbility_); current && current->ActiveAndEnabled()) {
    current->FixedMove();
  }
}

void HeroMotionManager::Subscribe(MotionAbility& ability) {
  abilities_.emplace_back(&ability);
}

// Replaces the current ability as well, whichever was in charge.
void HeroMotionManager::RegisterDefault(int code) {
  defaultAbility_ = code;
  currentAbility_ = code;
}

// A request made while another ability is in charge is dropped silently; HeroFlight notices
// through IsCurrentAbility and clears its own flag.
void HeroMotionManager::RegisterAbility(int code) {
  if (currentAbility_ == defaultAbility_) currentAbility_ = code;
}

void HeroMotionManager::UnregisterAbility(int code) {
  if (currentAbility_ == code) currentAbility_ = defaultAbility_;
}

// An ability is listed once however often it asks, so a single revoke is enough.
void HeroMotionManager::OverrideWithAbility(MotionAbility& ability) {
  if (!IsOverriding(ability)) overriding_.emplace_back(&ability);
}

void HeroMotionManager::RevokeOverridingAbility(const MotionAbility& ability) {
  // References whose ability is gone are swept out too, or they would keep the list from becoming
  // empty.
  std::erase_if(overriding_, [&](const auto& ref) { return ref.Get() == &ability || !ref; });
}

bool HeroMotionManager::IsOverriding(const MotionAbility& ability) const {
  return std::any_of(overriding_.begin(), overriding_.end(),
                     [&](const auto& ref) { return ref.Get() == &ability; });
}

// The first holder keeps the lock: a second code is ignored, and UnlockTempAbility frees it only
// for the code that holds it.
void HeroMotionManager::LockTempAbility(int code) {
  if (lockedAbility_ == 0) lockedAbility_ = code;
}

void HeroMotionManager::UnlockTempAbility(int code) {
  if (lockedAbility_ == code) lockedAbility_ = 0;
}

// The first live match in subscription order wins, so two abilities sharing a code would hide the
// later one.
MotionAbility* HeroMotionManager::Ability(int code) const {
  for (const auto& ability : abilities_) {
    MotionAbility* live = ability.Get();
    if (live && live->AbilityCode() == code) return live;
  }
  return nullptr;
}

// Each live ability, subscribed or overriding, can veto the sprint through canSprint, even when it
// is not the current one.
bool HeroMotionManager::IsSprinting() const {
  if (!sprint_ || !IsMoving()) return false;
  const auto allows = [](const auto& ability) {
    const MotionAbility* live = ability.Get();
    return !live || live->canSprint;
  };
  return std::all_of(abilities_.begin(), abilities_.end(), allows) &&
         std::all_of(overriding_.begin(), overriding_.end(), allows);
}

// The cast starts a radius above the feet' sphere, so it never begins inside the ground.
bool HeroMotionManager::IsGrounded() const {
  physics::PhysicsWorld* physicsWorld = physics::PhysicsWorld::Find(GetWorld());
  if (!physicsWorld) return false;
  // With a radius of 0.5 the sphere's centre starts 1.0 above the hero's position and travels 0.7
  // down to 0.3, so its underside reaches 0.2 below him, which is kGroundReach.
  const glm::vec3 origin = GetTransform().Position() + kUp * (2.0f * colliderRadius_);
  return physicsWorld->SphereCastHits(origin, colliderRadius_, -kUp, colliderRadius_ + kGroundReach,
                                      physics::kDefaultQueryMask, physics::Triggers::Ignore,
                                      &Object());
}

glm::vec3 HeroMotionManager::CameraForward(bool flat) const {
  const engine::SceneObject* camera = playerCamera.Get();
  glm::vec3 forward = camera ? camera->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
  if (flat) forward.y = 0.0f;
  forward = Normalized(forward);
  // A camera looking straight down flattens to nothing; world forward then keeps the result a unit
  // vector.
  return forward == glm::vec3(0.0f) ? glm::vec3(0.0f, 0.0f, 1.0f) : forward;
}

glm::vec3 HeroMotionManager::TurnTowardsInput(float smoothing, bool flat, float maxPitch) {
  const glm::vec3 forward = CameraForward(flat);
  // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0). It stays level and of
  // full length however steeply the camera looks.
  const glm::vec3 right = Normalized({forward.z, 0.0f, -forward.x});
  const glm::vec3 input = forward * v_ + right * h_;
  // Both axes at 1 give a length of 1.41, capped so that diagonals are no faster; a half-pressed
  // stick keeps its 0.5.
  const float strength = std::min(glm::length(input), 1.0f);
  glm::vec3 heading = Normalized(input);
  if (!IsMoving() || heading == glm::vec3(0.0f)) return glm::vec3(0.0f);
  if (!flat) heading = WithinPitch(heading, maxPitch);
  engine::Transform& transform = GetTransform();
  // The share applies to the angle still left: at 0.06 a 90 degree turn takes 5.4 degrees in the
  // first step and about 5.1 in the next, so the turn eases out.
  transform.SetRotation(glm::slerp(transform.Rotation(), engine::LookRotation(heading), smoothing));
  lastDirection_ = heading;
  return heading * strength;
}

void HeroMotionManager::TurnTowards(glm::vec3 direction, float smoothing) {
  direction.y = 0.0f;
  direction = Normalized(direction);
  // A vertical direction leaves nothing to face once flattened, so rotation and last direction
  // stay as they are.
  if (direction == glm::vec3(0.0f)) return;
  engine::Transform& transform = GetTransform();
  transform.SetRotation(
      glm::slerp(transform.Rotation(), engine::LookRotation(direction), smoothing));
  lastDirection_ = direction;
}

void HeroMotionManager::RemoveVerticalVelocity() {
  if (physics::Body* body = GetBody()) {
    glm::vec3 velocity = body->Velocity();
    velocity.y = 0.0f;
    body->SetVelocity(velocity);
  }
}

// Looked up on each call; callers must expect null when the reference is empty or its object has
// no OrbitCamera.
OrbitCamera* HeroMotionManager::Camera() const {
  const engine::SceneObject* camera = playerCamera.Get();
  return camera ? camera->Get<OrbitCamera>() : nullptr;
}

}  // namespace game
