#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Kit.h"
#include "platform/engine/ObjectRef.h"
#include "platform/tween/Options.h"
#include "platform/tween/Params.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace tween {

// The tweens of one world: each changes one thing of one object (its position, rotation, scale
// or material alpha) from its value when the tween starts to a target, over a time, on scaled
// game time, so they stand still at time scale 0. A kit of the world, run in its Frame phase after
// the per-frame hooks; a tween made during a frame takes its first step in the next one.
// A tween keeps running while its object is inactive; it ends when it reaches its end (without
// a loop), when it is stopped, when its object is destroyed, or when another tween of the same
// thing on the same object begins (at once, or when its delay is over): the newest one to begin
// owns the property, and the one it replaces ends where it stands, paused or not, without its
// completion call.
//
// A rotation starts from the pose's Euler angles nearest no turn (each within half a turn), so
// a spin's way and distance come from its target alone, not from how the pose was made.
//
// The completion call goes, after the frame's stepping, to every behaviour of its object that
// binds the method, as a message by name; one that no behaviour binds is an error line. An
// object that is inactive when the tween ends gets no call and no word, and the call is not
// kept for when the object is active again.
//
// Bad parameters are refused with an error line that names the operation, the object and the
// parameter, and start nothing.
class Tweens : public engine::Kit {
 public:
  // Makes the world's tweens, which the world owns from then on: kits::AddKits makes every kit.
  static Tweens& Add(engine::World& world);
  // The world's tweens, made with the other kits.
  static Tweens& Of(engine::World& world);
  // For World::AddKit only: Add is the way to make one.
  explicit Tweens(engine::World& world);
  ~Tweens() override;

  // Each returns whether a tween was started.
  bool MoveTo(engine::SceneObject& object, const Params& params);
  bool MoveTo(engine::SceneObject& object, const Options& options);
  bool RotateTo(engine::SceneObject& object, const Params& params);
  bool RotateTo(engine::SceneObject& object, const Options& options);
  bool ScaleTo(engine::SceneObject& object, const Params& params);
  bool ScaleTo(engine::SceneObject& object, const Options& options);
  bool FadeTo(engine::SceneObject& object, const Params& params);
  bool FadeTo(engine::SceneObject& object, const Options& options);
  bool FadeTo(engine::SceneObject& object, float alpha, float time);

  // Every tween on the object, paused or not.
  void Stop(const engine::SceneObject& object);
  // Paused tweens keep their place (a pending delay too) until resumed.
  void Pause(const engine::SceneObject& object);
  void Resume(const engine::SceneObject& object);
  // The tweens on the object that have not ended, paused ones included.
  int Count(const engine::SceneObject& object) const;

 private:
  struct Tween;

  bool Start(Kind kind, engine::SceneObject& object, const Params& params);
  bool Start(Kind kind, engine::SceneObject& object, const Options& options);
  void Begin(Tween& tween, engine::SceneObject& object);
  void RunPhase(engine::Phase phase) override;
  void Step();

  engine::World& world_;
  // Tweens never move in memory, so one can be added while another is being stepped.
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace tween
