/*
 * Raises the camera's field of view frame by frame until it reaches the target.
 */
#include "camera/FOV.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(FOV);

void FOV::OnEnabled() {
  cam = Object().Get<graphics::Camera>();
  if (!cam) GetWorld().LogError("FOV on '" + Object().Name() + "' found no camera on its object");
}

void FOV::OnFrame() {
  graphics::Camera* camera = cam.Get();
  // The last step may end past the target by less than one frame's widening.
  if (camera && camera->fieldOfView < _fov) {
    camera->fieldOfView += GetWorld().Time().delta * speed;
  }
}

}  // namespace game
