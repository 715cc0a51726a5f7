#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/CameraPicker.h"
#include "render/CameraView.h"
#include "render/GpuMesh.h"
#include "render/GroundGrid.h"
#include "render/PatternTexture.h"
#include "render/ShaderProgram.h"

namespace engine {
class World;
}

namespace render {

// The light and air of every 3D scene.
struct SceneLighting {
  glm::vec3 sky{0.56f, 0.69f, 0.84f};            // clear colour and fog colour
  glm::vec3 towardsLight{0.36f, 0.84f, -0.41f};  // unit, from the ground towards the sun
  glm::vec3 gridColor{0.92f, 0.95f, 1.0f};
  float fogDensity = 0.011f;  // 1/m; fog is 1 - exp(-(distance x density)^2)
  float haloScale = 1.25f;    // a glowing primitive's rim of light, relative to its size
};

// Draws the 3D part of a frame: the sky, the ground grid and every mesh renderer through the
// current camera (see CameraPicker). Without a camera it clears to black, as nothing looks at
// the world. Needs a current GL context for its life.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False, with Error() saying why, when a shader did not build on this driver.
  bool Valid() const { return lit_.Valid() && lines_.Valid(); }
  std::string Error() const { return lit_.Error() + lines_.Error(); }

  SceneLighting& Lighting() { return lighting_; }

  // Into the framebuffer bound now, which is `size` pixels.
  void Draw(const engine::World& world, glm::ivec2 size);
  // The view the last frame was drawn through; none when no camera looked at the world.
  const std::optional<CameraView>& View() const { return view_; }

 private:
  CameraPicker cameras_;
  std::optional<CameraView> view_;
  SceneLighting lighting_;
  ShaderProgram lit_;
  ShaderProgram lines_;
  std::array<std::unique_ptr<GpuMesh>, 5> shapes_;  // by graphics::Shape
  GroundGrid grid_;
  PatternTexture pattern_;
};

}  // namespace render
