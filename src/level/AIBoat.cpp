/*
 * Moves the boat each frame towards a point at a fixed offset from the hero, then turns it to face
 * the hero. Without a level or a player it stays as it is.
 */
#include "level/AIBoat.h"

#include <glm/geometric.hpp>

#include "level/Game_Controller.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(AIBoat);

void AIBoat::OnAfterFrame() {
  const Game_Controller* level = Game_Controller::Static.Get();
  const engine::SceneObject* hero = level ? level->Player.Get() : nullptr;
  if (!hero) return;
  engine::Transform& transform = GetTransform();
  const glm::vec3 heroPosition = hero->GetTransform().Position();
  const glm::vec3 way = heroPosition + offset - transform.Position();
  const float left = glm::length(way);
  const float step = kSpeed * GetWorld().Time().delta;
  // Snapping within one step prevents overshoot and a division by zero. At a delta of 0.02 s the
  // step is 0.32, so 10 units away the boat covers 0.032 of the way.
  transform.SetPosition(left <= step ? heroPosition + offset
                                     : transform.Position() + way * (step / left));
  // Measured after the move, so the heading fits the new position.
  const glm::vec3 look = heroPosition - transform.Position();
  // On top of the hero there is no way to face: keep the heading it had.
  if (glm::dot(look, look) >= 1e-12f) transform.SetRotation(engine::LookRotation(look));
}

}  // namespace game
