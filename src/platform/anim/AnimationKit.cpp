/*
 * Gives a world a single kit for the animation phase, which passes the world's IK pass a test for
 * the objects to include.
 */
#include "platform/anim/AnimationKit.h"

#include "platform/anim/AnimationController.h"
#include "platform/engine/World.h"

namespace anim {

namespace {

bool HasEnabledController(const engine::SceneObject& object) {
  const auto* controller = object.Get<AnimationController>();
  return controller && controller->Enabled();
}

}  // namespace

AnimationKit& AnimationKit::Of(engine::World& world) {
  // Looked up first, so later controllers share the kit.
  if (AnimationKit* kit = world.Service<AnimationKit>()) return *kit;
  return world.AddKit<AnimationKit>({engine::Phase::Animation});
}

void AnimationKit::RunPhase(engine::Phase /*phase*/) {
  world_.RunIkPass(HasEnabledController);
}

}  // namespace anim
