/*
 * Sidesteps first and turns second, so each frame ends facing the target and the drift bends into
 * a path around it.
 */
#include "camera/LookAt.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(LookAt);

void LookAt::OnFrame() {
  engine::Transform& transform = GetTransform();
  transform.Translate(transform.Right() * speed * GetWorld().Time().smoothDelta);
  transform.LookAt(target->GetTransform().Position(), {0.0f, 1.0f, 0.0f});
}

}  // namespace game
