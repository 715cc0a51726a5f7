#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/BurstPainter.h"
#include "render/CameraPicker.h"
#include "render/CameraView.h"
#include "render/GpuMesh.h"
#include "render/MeshQueue.h"
#include "render/ShaderProgram.h"

namespace engine {
class World;
}

namespace render {

// The light and air of every 3D scene.
struct SceneLighting {
  glm::vec3 sky{0.7f, 0.8f, 0.9f};               // at the horizon: clear colour and fog colour
  glm::vec3 zenith{0.25f, 0.47f, 0.8f};          // straight up
  glm::vec3 towardsLight{0.36f, 0.84f, -0.41f};  // unit, from the ground towards the sun
  float fogDensity = 0.0045f;                    // 1/m; fog is 1 - exp(-(distance x density)^2)
  float haloScale = 1.25f;       // a glowing primitive's rim of light, relative to its size
  float shadowStrength = 0.55f;  // alpha at the middle of a shadow on the ground
};

// Draws the 3D part of a frame: the sky, every mesh renderer through the current camera (see
// PickCamera), soft shadows under fighters and vehicles (see BlobShadows), then the weapons'
// flashes and trails. Without a camera it clears to black, as nothing looks at the world. Needs a
// current GL context for its life.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False, with Error() saying why, when a shader did not build on this driver.
  bool Valid() const { return lit_.Valid() && sky_.Valid() && shadow_.Valid() && bursts_.Valid(); }
  std::string Error() const {
    return lit_.Error() + sky_.Error() + shadow_.Error() + bursts_.Error();
  }

  SceneLighting& Lighting() { return lighting_; }

  // Into `size` pixels of the framebuffer bound now, from `corner` (its bottom left, as GL counts);
  // the clear covers the whole framebuffer.
  void Draw(const engine::World& world, glm::ivec2 size, glm::ivec2 corner = glm::ivec2(0));
  // Draws nothing but keeps the view, as Draw would, and clears the framebuffer to `color`: for
  // a frame whose UI hides the whole picture.
  void Hide(const engine::World& world, glm::ivec2 size, glm::vec3 color);
  // The view the last frame was drawn through; none when no camera looked at the world.
  const std::optional<CameraView>& View() const { return view_; }

 private:
  // Picks the camera and keeps its view for a picture of `size` pixels.
  const graphics::Camera* Look(const engine::World& world, glm::ivec2 size);
  static void Clear(glm::vec3 color);
  const GpuMesh& MeshFor(const MeshDraw& draw, bool ground) const;
  // A sphere or capsule a few pixels across: its coarse mesh; otherwise none. `focal` is the
  // picture's pixels per metre at a metre from the eye.
  const GpuMesh* CoarseFor(const MeshDraw& draw, float focal) const;
  static void SetDrawUniforms(const ShaderProgram& program, const MeshDraw& draw,
                              const glm::mat4& model, bool ground);
  void DrawHalo(const MeshDraw& draw) const;
  // The sky, the shadows and the halos of the opaque draws: what must come after them.
  void DrawAfterOpaque(const engine::World& world, const std::vector<MeshDraw>& draws,
                       const std::array<glm::vec4, 6>& frustum, const glm::mat4& viewProjection,
                       glm::vec3 eye, const std::vector<float>& waterLevels) const;
  void DrawSky(const glm::mat4& viewProjection, glm::vec3 eye) const;
  void DrawShadows(const engine::World& world, const glm::mat4& viewProjection, glm::vec3 eye,
                   const std::vector<float>& waterLevels) const;

  std::optional<CameraView> view_;
  SceneLighting lighting_;
  ShaderProgram lit_;
  ShaderProgram halo_;
  ShaderProgram sky_;
  ShaderProgram shadow_;
  BurstPainter bursts_;
  std::array<std::unique_ptr<GpuMesh>, 5> shapes_;  // by graphics::Shape
  std::vector<std::unique_ptr<GpuMesh>> waves_;     // the plane primitive cut finer and finer,
                                                    // for surfaces that roll
  GpuMesh ground_;  // the plane primitive cut into cells, for wide ground
  GpuMesh coarseSphere_;
  GpuMesh coarseCapsule_;
  GLuint emptyArray_ = 0;  // the sky's fan needs no attributes, but core GL needs an array
};

}  // namespace render
