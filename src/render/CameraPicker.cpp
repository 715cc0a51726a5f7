#include "render/CameraPicker.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace render {

graphics::Camera* CameraPicker::Pick(const engine::World& world) {
  ++picks_;
  std::vector<Seen> now;
  for (graphics::Camera* camera : world.FindBehaviours<graphics::Camera>()) {
    if (!camera->Enabled()) continue;
    const engine::Ref<graphics::Camera> ref(camera);
    auto known = std::find_if(enabled_.begin(), enabled_.end(),
                              [&](const Seen& seen) { return seen.camera == ref; });
    now.push_back({ref, known == enabled_.end() ? picks_ : known->since});
  }
  enabled_ = std::move(now);
  const Seen* best = nullptr;
  for (const Seen& seen : enabled_) {
    if (!best || Before(seen, *best)) best = &seen;
  }
  return best ? best->camera.Get() : nullptr;
}

bool CameraPicker::Before(const Seen& a, const Seen& b) {
  const graphics::Camera& ca = *a.camera;
  const graphics::Camera& cb = *b.camera;
  if (ca.depth != cb.depth) return ca.depth > cb.depth;
  if (a.since != b.since) return a.since > b.since;
  return ca.main && !cb.main;
}

}  // namespace render
