#include "camera/FollowCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(FollowCamera);

namespace {

// The turn of `rotation` about world up alone: a target that pitches or rolls does not swing
// the camera over or under it.
glm::quat Heading(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return {1, 0, 0, 0};
  return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0));
}

}  // namespace

void FollowCamera::OnAfterFrame() {
  const engine::SceneObject* followed = target.Get();
  if (!followed) return;
  const engine::Transform& aim = followed->GetTransform();
  const glm::vec3 wanted = aim.Position() + Heading(aim.Rotation()) * offset;
  engine::Transform& transform = GetTransform();
  if (smoothTime > 0.0f) {
    const float share = 1.0f - std::exp(-GetWorld().Time().delta / smoothTime);
    transform.SetPosition(glm::mix(transform.Position(), wanted, share));
  } else {
    transform.SetPosition(wanted);
  }
  transform.LookAt(aim.Position());
}

}  // namespace game
