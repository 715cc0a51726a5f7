#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace weapons {

// The shared pool manager: makes copies of templates and takes them back for reuse, so shots
// and effects that come and go all the time are not made anew each time. The one enabled last
// is the world's shared pool.
class ObjectPool : public engine::Behaviour {
 public:
  // The world's shared pool, or nullptr while none is enabled.
  static ObjectPool* Find(const engine::World& world);

  // An active copy of `original` at the pose, reused when one was released; its PooledObject
  // names this pool from before its creation hooks run.
  engine::SceneObject* Spawn(engine::SceneObject& original, glm::vec3 position,
                             const glm::quat& rotation);
  // Deactivates a copy this pool made and keeps it for the next Spawn; anything else is destroyed.
  void Release(engine::SceneObject& object);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Shelf {
    engine::ObjectRef original;
    std::vector<engine::ObjectRef> idle;
  };
  engine::SceneObject* TakeIdle(const engine::SceneObject& original);
  engine::SceneObject* MakeCopy(engine::SceneObject& original, glm::vec3 position,
                                const glm::quat& rotation);

  std::vector<Shelf> shelves_;
};

}  // namespace weapons
