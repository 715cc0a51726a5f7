/*
 * Drives a simple hero directly through its transform, without a physics body or abilities. Each
 * frame it moves, turns, fires, checks for the switch to flight and then eases towards the flying
 * height. Movement takes keys or joystick kit, while looking, firing and the fly button come from
 * the kit alone. The game manager's isFly flag selects the weapon and turns the height hold on.
 */
#include "hero/StandInHero.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "hero/LevelControllerCall.h"
#include "level/Game_Controller.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/weapons/WeaponController.h"

namespace game {

ENGINE_REGISTER(StandInHero);

namespace {

// A direction in the ground plane; zero when `direction` points straight up or down.
glm::vec3 Flattened(glm::vec3 direction) {
  direction.y = 0.0f;
  const float length = glm::length(direction);
  // Rescaled to length 1, so a pitched hero doesn't slow down; the threshold avoids dividing by
  // zero.
  return length > 1e-6f ? direction / length : glm::vec3(0.0f);
}

template <class Controller>
void LaunchCurrentOf(const engine::SceneObject& hero) {
  // A hero without a controller of this type simply doesn't fire.
  if (Controller* weapon = hero.GetInChildren<Controller>()) weapon->LaunchCurrent();
}

}  // namespace

void StandInHero::OnFrame() {
  const float delta = GetWorld().Time().delta;
  // While time stands still nothing runs, so a pause also blocks firing and the fly button.
  if (delta <= 0.0f) return;
  Move(delta);
  Turn(delta);
  Fire();
  SwitchToFlight();
  HoldFlyHeight(delta);
}

// Keys feed both devices alike, so the stronger one wins rather than the two adding up.
glm::vec2 StandInHero::Movement() const {
  const engine::World& world = GetWorld();
  glm::vec2 kit(0.0f);
  if (const auto* joystick = world.Service<input::Joystick>()) {
    kit = {joystick->GetAxis("Horizontal"), joystick->GetAxis("Vertical")};
  }
  glm::vec2 own(0.0f);
  if (const auto* input = world.Service<input::Input>()) {
    own = {input->GetAxis("Horizontal"), input->GetAxis("Vertical")};
  }
  const glm::vec2 strongest = glm::length(own) > glm::length(kit) ? own : kit;
  const float length = glm::length(strongest);
  // Only longer input is shortened: (1, 1) becomes about (0.71, 0.71), while a half-pushed stick
  // keeps its half pace.
  return length > 1.0f ? strongest / length : strongest;
}

void StandInHero::Move(float delta) {
  const glm::vec2 move = Movement();
  engine::Transform& transform = GetTransform();
  const glm::vec3 step =
      Flattened(transform.Right()) * move.x + Flattened(transform.Forward()) * move.y;
  transform.Translate(step * speed * delta);
}

void StandInHero::Turn(float delta) {
  const auto* joystick = GetWorld().Service<input::Joystick>();
  const float look = joystick ? joystick->GetAxis("Mouse X") : 0.0f;
  if (look == 0.0f) return;
  engine::Transform& transform = GetTransform();
  const float degrees = look * turnSpeed * delta;
  // Multiplying from the left turns the hero about the world's up axis, so any tilt it has is
  // carried round rather than changed.
  transform.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) *
                        transform.Rotation());
}

void StandInHero::Fire() {
  const auto* joystick = GetWorld().Service<input::Joystick>();
  // Held, not pressed: a launch is requested every frame while the button is down.
  if (!joystick || !joystick->ButtonHeld("Fire1")) return;
  if (GameManager::Instance().isFly) {
    LaunchCurrentOf<weapons::FlightWeaponController>(Object());
  } else {
    LaunchCurrentOf<weapons::GroundWeaponController>(Object());
  }
}

// The level hides its fly button once flight is on, which makes the switch a one-time step.
void StandInHero::SwitchToFlight() {
  const auto* joystick = GetWorld().Service<input::Joystick>();
  if (!joystick || !joystick->ButtonWentDown("Fly") || !GameManager::Instance().isAirHero) return;
  const Game_Controller* controller = Game_Controller::Static.Get();
  const engine::SceneObject* flyButton = controller ? controller->flyButton.Get() : nullptr;
  // A press counts only while the level shows its fly button; with no controller or no button set,
  // flight can't be switched on here.
  if (flyButton && flyButton->ActiveInHierarchy()) {
    CallLevelController("EnableFlyMode");
    audio::PlayClipAtPoint(GetWorld(), "boost", GetTransform().Position());
  }
}

void StandInHero::HoldFlyHeight(float delta) {
  if (!GameManager::Instance().isFly) return;
  engine::Transform& transform = GetTransform();
  glm::vec3 position = transform.Position();
  const float gap = flyHeight - position.y;
  const float reach = climbSpeed * delta;
  // The step is limited both ways, so the height is met without overshoot. With climbSpeed 5 and a
  // delta of 0.02 the limit is 0.1: a gap of 3 closes by 0.1, a gap of -0.04 closes fully.
  // climbSpeed must not be negative, or the clamp bounds cross.
  position.y += std::clamp(gap, -reach, reach);
  transform.SetPosition(position);
}

}  // namespace game
