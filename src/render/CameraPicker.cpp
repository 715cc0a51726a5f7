/*
 * Chooses the camera for a frame in one pass over the world's cameras, keeping the best enabled
 * one so far.
 */
#include "render/CameraPicker.h"

#include "platform/engine/World.h"

namespace render {

namespace {

// Whether `a` is drawn through rather than `b`.
bool Before(const graphics::Camera& a, const graphics::Camera& b) {
  if (a.depth != b.depth) return a.depth > b.depth;
  if (a.EnabledInFrame() != b.EnabledInFrame()) return a.EnabledInFrame() > b.EnabledInFrame();
  return a.main && !b.main;
}

}  // namespace

graphics::Camera* PickCamera(const engine::World& world) {
  graphics::Camera* best = nullptr;
  for (graphics::Camera* camera : world.FindBehaviours<graphics::Camera>()) {
    // Only a camera that strictly ranks ahead replaces the best, so a full tie keeps the one found
    // first.
    if (camera->Enabled() && (!best || Before(*camera, *best))) best = camera;
  }
  return best;
}

}  // namespace render
