/*
 * Binds the animation controller's states, start state and one-argument play method to the names
 * the type registry knows them by.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimationController.h"

namespace anim {

void RegisterAnimTypes(engine::TypeRegistry& registry) {
  registry.Add<AnimationController>("AnimationController")
      .Field("states", &AnimationController::states)
      .Field("startState", &AnimationController::startState)
      .Method("Play", &AnimationController::PlayState);
}

}  // namespace anim
