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
    if (!best || seen.since > best->since ||
        (seen.since == best->since && seen.camera->main && !best->camera->main)) {
      best = &seen;
    }
  }
  return best ? best->camera.Get() : nullptr;
}

}  // namespace render
