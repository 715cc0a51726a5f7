#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/GpuMesh.h"
#include "render/ShaderProgram.h"

namespace engine {
class World;
}

namespace render {

// Draws what the weapons leave in the air for a moment: muzzle flashes, hit sparks and blasts
// (weapons::Bursts, when the world provides them) and a glowing trail behind every shot in
// flight. All blend over the opaque scene without writing depth. Needs a current GL context for
// its life.
class BurstPainter {
 public:
  static constexpr float kTrailSeconds = 0.035f;  // a trail is as long as this much flight

  BurstPainter();

  bool Valid() const { return flash_.Valid(); }
  const std::string& Error() const { return flash_.Error(); }

  void Draw(const engine::World& world, const glm::mat4& viewProjection, glm::vec3 eye,
            float fogDensity, const GpuMesh& sphere, const GpuMesh& box) const;

 private:
  ShaderProgram flash_;
};

}  // namespace render
