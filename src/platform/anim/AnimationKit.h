#pragma once

#include "platform/engine/Kit.h"

namespace engine {
class World;
}  // namespace engine

namespace anim {

// The animation phase of one world, after the delayed calls and routines: the IK pass runs the
// IK hooks of the behaviours on each object whose animation controller is enabled. A disabled
// controller's object gets no IK pass.
class AnimationKit : public engine::Kit {
 public:
  // Makes the world's animation kit, which the world owns from then on: kits::AddKits makes every
  // kit.
  static AnimationKit& Add(engine::World& world);
  // The world's animation kit, made with the other kits.
  static AnimationKit& Of(engine::World& world);
  // For World::AddKit only: Add is the way to make one.
  explicit AnimationKit(engine::World& world) : world_(world) {}

  void RunPhase(engine::Phase phase) override;

 private:
  engine::World& world_;
};

}  // namespace anim
