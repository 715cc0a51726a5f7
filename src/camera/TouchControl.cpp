/*
 * Turns a displayed model with the pointer and lets it coast afterwards. Each frame reads the
 * pointer before spinning, so the drag state is current when the speed is worked out. A press
 * pauses the model's other motion and a release schedules its return, while the coasting speed
 * decays independently of that delay.
 */
#include "camera/TouchControl.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "arms/GunRotation.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(TouchControl);

namespace {

constexpr float kResumeDelay = 10.0f;  // s after a release

bool PointerOn(const engine::SceneObject& object, const input::Input& input) {
  engine::World& world = object.GetWorld();
  const graphics::Camera* camera = graphics::Camera::Main(world);
  physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(world);
  if (!camera || !physics) return false;
  const graphics::Ray ray =
      camera->PointerRay(input.PointerPosition(), graphics::Screen::SizeIn(world));
  // The model may have turned since the last physics step.
  physics->SyncTransforms();
  const std::optional<physics::Hit> hit = physics->Raycast(ray.origin, ray.direction);
  return hit && hit->object.Get() == &object;
}

}  // namespace

void TouchControl::OnFrame() {
  const input::Input* input = GetWorld().Service<input::Input>();
  if (input) ReadPointer(*input);
  Spin(input);
}

// The pointer's press, drag and release on this object, as they happened since the last frame.
void TouchControl::ReadPointer(const input::Input& input) {
  if (input.PointerWentDown() && PointerOn(Object(), input)) {
    pressed_ = true;
    Pressed();
  } else if (pressed_ && input.PointerHeld()) {
    isDragging = true;
  }
  // Tested apart from the branches above, so a press and release within one frame still reaches
  // Released and the paused motion gets its resume call.
  if (pressed_ && !input.PointerHeld()) {
    pressed_ = false;
    Released();
  }
}

void TouchControl::Pressed() {
  if (GunRotation* spin = Object().Get<GunRotation>()) spin->SetEnabled(false);
  tween::Tweens::Of(GetWorld()).Pause(Object());
  // Drops the resume left by an earlier release; otherwise a press 8 s after it would see the
  // model's own spin return 2 s later.
  CancelAllCalls();
}

void TouchControl::Released() {
  CallAfter("EnableScript", kResumeDelay);
}

void TouchControl::EnableScript() {
  if (GunRotation* spin = Object().Get<GunRotation>()) spin->SetEnabled(true);
  tween::Tweens::Of(GetWorld()).Resume(Object());
}

void TouchControl::Spin(const input::Input* input) {
  const float dt = GetWorld().Time().delta;
  const bool held = input && input->PointerHeld();
  if (held && isDragging) {
    const glm::vec3 drag{-input->GetAxis("RotateX"), input->GetAxis("RotateY"), 0.0f};
    theSpeed = drag;
    // At 0.02 s per frame this closes a tenth of the gap: a drag of 3 from rest gives 0.3 after
    // one frame.
    avgSpeed += (drag - avgSpeed) * std::clamp(5.0f * dt, 0.0f, 1.0f);
  } else {
    if (!held && isDragging) {
      isDragging = false;
      // Coasting starts from the smoothed speed, so one jerky last reading does not decide the
      // spin.
      theSpeed = avgSpeed;
    }
    theSpeed -= theSpeed * std::clamp(dt * lerpSpeed, 0.0f, 1.0f);
  }
  // Per frame, not per second: the turn follows the finger, whatever the frame rate.
  const graphics::Camera* camera = graphics::Camera::Main(GetWorld());
  if (!camera) return;
  engine::Transform& transform = GetTransform();
  const glm::quat turn =
      glm::angleAxis(glm::radians(theSpeed.x * rotationSpeed), camera->GetTransform().Up());
  // Multiplying on the left turns the model about the camera's up axis in world space, not about
  // its own axis.
  transform.SetRotation(turn * transform.Rotation());
}

}  // namespace game
