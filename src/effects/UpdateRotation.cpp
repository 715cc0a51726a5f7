/*
 * Rewrites the world rotation every frame from its own y angle, with x and z set to zero.
 */
#include "effects/UpdateRotation.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/Transform.h"

namespace game {

ENGINE_REGISTER(UpdateRotation);

void UpdateRotation::OnFrame() {
  engine::Transform& transform = GetTransform();
  transform.SetEulerAngles({0.0f, transform.EulerAngles().y, 0.0f});
}

}  // namespace game
