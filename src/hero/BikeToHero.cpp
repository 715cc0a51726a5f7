/*
 * Plays the change back on a timetable fixed at the start: FirstObjectSetup sets two parts moving
 * and queues the hiding and the hand-over by method name.
 */
#include "hero/BikeToHero.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"

namespace game {

ENGINE_REGISTER(BikeToHero);

void BikeToHero::FirstObjectSetup() {
  MovePart(0, 0.0f, kMoveTime);
  MovePart(1, 0.0f, kMoveTime);
  // Both delays count from the same moment, so the parts are hidden 1.7 s (3.0 - 1.3) before
  // StartGame.
  CallAfter("DisableObjects", kPartsGone);
  CallAfter("StartGame", kHandOver);
}

void BikeToHero::OnDisabled() {
  Transformation::OnDisabled();
  // Back on, so they show with the cut-scene the next time it plays.
  EnableObjects();
}

void BikeToHero::EnableObjects() {
  SetPartsActive(true);
}

void BikeToHero::DisableObjects() {
  SetPartsActive(false);
}

void BikeToHero::SetPartsActive(bool active) {
  for (const engine::ObjectRef& part : newParts) {
    // An empty reference is skipped and the rest still switch.
    if (engine::SceneObject* object = part.Get()) object->SetActive(active);
  }
  for (const engine::ObjectRef& part : oldParts) {
    if (engine::SceneObject* object = part.Get()) object->SetActive(active);
  }
}

}  // namespace game
