#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/World.h"
#include "render/CameraView.h"
#include "render/MeshQueue.h"
#include "render/SceneShaders.h"

namespace render {

namespace {

constexpr graphics::Shape kShapes[] = {graphics::Shape::Box, graphics::Shape::Sphere,
                                       graphics::Shape::Capsule, graphics::Shape::Cylinder,
                                       graphics::Shape::Plane};

// A scale this close to zero in some direction leaves nothing to see (and no normals).
constexpr float kFlat = 1e-12f;

GLenum GlFactor(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::DestinationColor:
      return GL_DST_COLOR;
    case BlendFactor::SourceColor:
      return GL_SRC_COLOR;
    case BlendFactor::OneMinusDestinationColor:
      return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SourceAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSourceColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DestinationAlpha:
      return GL_DST_ALPHA;
    case BlendFactor::OneMinusDestinationAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SourceAlphaSaturate:
      return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSourceAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

// Opaque draws write depth and do not blend; transparent ones blend and leave depth alone.
void SetBlending(const MaterialLook& look) {
  if (look.transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GlFactor(look.source), GlFactor(look.destination));
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(kLitVertexShader, kLitFragmentShader), lines_(kLinesVertexShader, kLinesFragmentShader) {
  for (graphics::Shape shape : kShapes) {
    shapes_[static_cast<size_t>(shape)] = std::make_unique<GpuMesh>(BuildShape(shape));
  }
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const engine::World& world, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  graphics::Camera* camera = cameras_.Pick(world);
  view_.reset();
  const glm::vec3 clear = camera ? lighting_.sky : glm::vec3(0.0f);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !Valid()) return;

  const CameraView view =
      ViewThrough(*camera, static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1)));
  view_ = view;
  const glm::mat4 viewProjection = view.ViewProjection();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  // The grid first and without depth writes: whatever stands on the ground covers it.
  lines_.Use();
  lines_.Set("uViewProjection", viewProjection);
  lines_.Set("uEye", view.eye);
  lines_.Set("uLineColor", lighting_.gridColor);
  lines_.Set("uFogDensity", lighting_.fogDensity);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  grid_.Draw();

  lit_.Use();
  lit_.Set("uViewProjection", viewProjection);
  lit_.Set("uEye", view.eye);
  lit_.Set("uSky", lighting_.sky);
  lit_.Set("uTowardsLight", glm::normalize(lighting_.towardsLight));
  lit_.Set("uFogDensity", lighting_.fogDensity);
  lit_.Set("uPattern", 0);
  pattern_.Bind(GL_TEXTURE0);
  glEnable(GL_CULL_FACE);
  for (const MeshDraw& draw : CollectMeshDraws(world, view.eye)) {
    const float determinant = glm::determinant(glm::mat3(draw.model));
    if (std::abs(determinant) < kFlat) continue;
    // The meshes are wound for the left-handed view: clockwise on screen faces the camera. A
    // mirroring scale turns them the other way.
    glFrontFace(determinant > 0.0f ? GL_CW : GL_CCW);
    const GpuMesh& mesh = *shapes_[static_cast<size_t>(draw.shape)];
    SetBlending(draw.look);
    glCullFace(GL_BACK);
    lit_.Set("uHalo", 0);
    lit_.Set("uModel", draw.model);
    lit_.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(draw.model)));
    lit_.Set("uColor", draw.look.color);
    lit_.Set("uGlow", draw.look.glow ? 1.0f : 0.0f);
    lit_.Set("uTextureOffset", draw.look.textureOffset);
    mesh.Draw();
    if (!draw.look.glow) continue;
    // The halo: the far side of a slightly larger copy, added to what is behind, brightest at
    // its rim.
    const glm::mat4 halo = glm::scale(draw.model, glm::vec3(lighting_.haloScale));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glCullFace(GL_FRONT);
    lit_.Set("uHalo", 1);
    lit_.Set("uModel", halo);
    lit_.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(halo)));
    mesh.Draw();
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace render
