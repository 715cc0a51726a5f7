/*
 * Sets up a world's kits in one call, taking the audio kit's presence as the sign that they are
 * already there.
 */
#include "platform/kits/Kits.h"

#include "platform/anim/AnimationKit.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Check.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"

namespace kits {

void AddKits(engine::World& world, Physics simulation) {
  // Audio is made for either Physics value, whereas a physics lookup would miss worlds made with
  // None.
  if (!ENGINE_CHECK(!world.Service<audio::Audio>(), "a world's kits are made once")) return;
  if (simulation == Physics::Simulated) physics::PhysicsWorld::Add(world);
  audio::Audio::Add(world);
  anim::AnimationKit::Add(world);
  nav::NavMesh::Add(world);
  tween::Tweens::Add(world);
}

}  // namespace kits
