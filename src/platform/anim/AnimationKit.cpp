/*
 * Ties the IK pass to the world's animation phase: the kit is added for that phase and, when run,
 * gives the world a test that picks the objects.
 */
#include "platform/anim/AnimationKit.h"

#include "platform/anim/AnimationController.h"
#include "platform/engine/Check.h"
#include "platform/engine/World.h"

namespace anim {

namespace {

// An object with no controller fails this just as one with a disabled controller does.
bool HasEnabledController(const engine::SceneObject& object) {
  const auto* controller = object.Get<AnimationController>();
  return controller && controller->Enabled();
}

}  // namespace

AnimationKit& AnimationKit::Add(engine::World& world) {
  return world.AddKit<AnimationKit>({engine::Phase::Animation});
}

AnimationKit& AnimationKit::Of(engine::World& world) {
  AnimationKit* kit = world.Service<AnimationKit>();
  // Reported, then made: the caller carries on.
  return ENGINE_CHECK(kit, "a world without its animation kit: kits::AddKits makes every kit")
             ? *kit
             : Add(world);
}

// The phase can be ignored, since Add names only Animation.
void AnimationKit::RunPhase(engine::Phase /*phase*/) {
  world_.RunIkPass(HasEnabledController);
}

}  // namespace anim
