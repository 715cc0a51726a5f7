/*
 * Copies the view camera's rotation rather than aiming at its position, so the bar stays parallel
 * to the screen even at its edge. A camera that is gone or inactive is replaced by the main one.
 */
#include "camera/BillboardBar.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

namespace game {

ENGINE_REGISTER(BillboardBar);

void BillboardBar::OnFrame() {
  const graphics::Camera* camera = m_Camera.Get();
  if (camera && camera->Object().ActiveInHierarchy()) {
    const glm::quat view = camera->GetTransform().Rotation();
    engine::Transform& transform = GetTransform();
    transform.LookAt(transform.Position() + view * glm::vec3(0.0f, 0.0f, 1.0f),
                     view * glm::vec3(0.0f, 1.0f, 0.0f));
    return;
  }
  // The facing starts next frame, with the camera found now.
  m_Camera = graphics::Camera::Main(GetWorld());
  // The canvas is given the camera only when a search was made.
  if (ui::Canvas* canvas = Object().Get<ui::Canvas>()) canvas->camera = m_Camera;
}

}  // namespace game
