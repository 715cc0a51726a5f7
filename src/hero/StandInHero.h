#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// A plain hero for the level scenes: it slides its object over the ground with the movement
// axes, turns with the look axis, fires while "Fire1" is held and, in an air level, switches the
// level into flight with "Fly". No physics: it only moves its transform, on scaled time, so a
// stopped game (time scale 0) holds it still and it neither fires nor switches.
//   movement  "Horizontal", "Vertical": the stronger of the on-screen joystick kit's and the
//             engine's own, along the hero's own right and forward
//   turning   the kit's "Mouse X" (a drag of the view or the right stick), about world up
//   firing    the kit's "Fire1" held: the current launcher of the ground weapon controller on
//             the object or below it, or of the flight one while the session flies
//   flight    a press of the kit's "Fly" while the level's fly button is showing; once the
//             session flies the hero rises to `flyHeight` and stays there
class StandInHero : public engine::Behaviour {
 public:
  float speed = 5.0f;        // units per second at full deflection
  float turnSpeed = 120.0f;  // degrees per second at full deflection
  float flyHeight = 8.0f;    // world height held in flight
  float climbSpeed = 3.0f;   // units per second while rising or sinking to `flyHeight`

  void OnFrame() override;

  ENGINE_DESCRIBE(StandInHero) {
    ENGINE_FIELD(speed);
    ENGINE_FIELD(turnSpeed);
    ENGINE_FIELD(flyHeight);
    ENGINE_FIELD(climbSpeed);
  }

 private:
  glm::vec2 Movement() const;
  void Move(float delta);
  void Turn(float delta);
  void Fire();
  void SwitchToFlight();
  void HoldFlyHeight(float delta);
};

}  // namespace game
