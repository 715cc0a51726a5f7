#pragma once

namespace engine {
class World;
}

namespace kits {

// Whether a world simulates physics: the game's does; a test of something that needs none may
// leave it out, and its colliders and bodies then join nothing (PhysicsWorld::Find is nullptr).
enum class Physics { Simulated, None };

// Makes every kit of `world`, once, before its first scene, in this order: the order the kits
// run in within a phase of the frame, and the reverse of the order they are torn down in, after
// every object, so a kit may rely on those above it. It is the order a played campaign made them
// in when each was made on first use, so play stays as it was:
//   1. physics      PhysicsWorld   FixedStep   (not with Physics::None)
//   2. audio        Audio          Frame
//   3. animation    AnimationKit   Animation
//   4. navigation   NavMesh        Frame       (builds on physics' colliders)
//   5. tweens       Tweens         Frame
// A kit's Of(world) finds the one made here; nothing else makes kits.
void AddKits(engine::World& world, Physics simulation = Physics::Simulated);

}  // namespace kits
