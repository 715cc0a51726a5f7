#pragma once

namespace engine {

// The fixed points of a frame where kits run (the whole order is written down at World::Step).
enum class Phase {
  FrameBegin,  // before anything else: input edges are latched here
  FixedStep,   // inside each fixed step, after the behaviours' fixed hooks: physics
  Frame,       // after the per-frame hooks: tweens, audio
  Animation,   // after delayed calls and routines: damping, then the IK pass
  Draw,        // after the after-frame hooks: the front end draws
};
inline constexpr int kPhaseCount = 5;

// A kit owned by the world (physics, audio, tweens, navigation): made with World::AddKit, run in
// the phases it joined, in the order the kits were added; torn down after every object, in the
// reverse order of adding, so a kit may still rely on the ones added before it. The game's kits
// are all made in one place, in one order (kits::AddKits, platform/kits). A kit's lookups say
// which of three things they mean by their names:
//   X::Of(world)         the world's kit, always there: made with the others
//   X::Find(world)       one the world may lack (physics, a pool): nullptr then
//   X::OrDefault(world)  the one the world provides, else the kit's own default
class Kit {
 public:
  Kit() = default;
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;
  virtual ~Kit() = default;

  virtual void RunPhase(Phase phase) = 0;
};

}  // namespace engine
