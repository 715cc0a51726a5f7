#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/World.h"
#include "render/BlobShadows.h"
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
// Quads a side of a rolling surface: at the sea's 700 m, facets of about 7 m.
constexpr int kWaveCells = 96;
// A shadow floats this far over its ground, so the two never fight over the same depth.
constexpr float kShadowLift = 0.04f;
// Surfaces wider than this (m) are ground and get broken into facets of varying colour.
constexpr float kGroundWidth = 40.0f;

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

bool Opaque(const MeshDraw& draw) {
  return !draw.look.transparent && draw.look.queue <= MaterialLook::kLastOpaqueQueue;
}

bool IsGround(const MeshDraw& draw) {
  if (draw.shape != graphics::Shape::Plane) return false;
  const float width = 10.0f * std::min(glm::length(glm::vec3(draw.model[0])),
                                       glm::length(glm::vec3(draw.model[2])));
  return width >= kGroundWidth;
}

// The heights of the rolling surfaces, where shadows fall on water.
std::vector<float> WaterLevels(const std::vector<MeshDraw>& draws) {
  std::vector<float> levels;
  for (const MeshDraw& draw : draws) {
    if (draw.look.waves) levels.push_back(draw.model[3].y);
  }
  return levels;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(kLitVertexShader, kLitFragmentShader),
      sky_(kSkyVertexShader, kSkyFragmentShader),
      shadow_(kShadowVertexShader, kShadowFragmentShader),
      waves_(BuildSurfaceGrid(kWaveCells)) {
  for (graphics::Shape shape : kShapes) {
    shapes_[static_cast<size_t>(shape)] = std::make_unique<GpuMesh>(BuildShape(shape));
  }
  glGenVertexArrays(1, &emptyArray_);
}

SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &emptyArray_);
}

void SceneRenderer::DrawSky(const glm::mat4& viewProjection, glm::vec3 eye) const {
  sky_.Use();
  sky_.Set("uInverseViewProjection", glm::inverse(viewProjection));
  sky_.Set("uEye", eye);
  sky_.Set("uSky", lighting_.sky);
  sky_.Set("uZenith", lighting_.zenith);
  sky_.Set("uTowardsLight", glm::normalize(lighting_.towardsLight));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawShadows(const engine::World& world, const glm::mat4& viewProjection,
                                glm::vec3 eye, const std::vector<float>& waterLevels) const {
  const std::vector<ShadowSpot> spots = CollectShadowSpots(world, waterLevels);
  if (spots.empty()) return;
  shadow_.Use();
  shadow_.Set("uViewProjection", viewProjection);
  shadow_.Set("uEye", eye);
  shadow_.Set("uFogDensity", lighting_.fogDensity);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const GpuMesh& plane = *shapes_[static_cast<size_t>(graphics::Shape::Plane)];
  for (const ShadowSpot& spot : spots) {
    // The plane primitive is 10 m across.
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), spot.centre + glm::vec3(0, kShadowLift, 0)),
                   glm::vec3(spot.radius * 0.2f, 1.0f, spot.radius * 0.2f));
    shadow_.Set("uModel", model);
    shadow_.Set("uStrength", lighting_.shadowStrength * spot.strength);
    plane.Draw();
  }
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::Draw(const engine::World& world, glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  graphics::Camera* camera = cameras_.Pick(world);
  const glm::vec3 clear = camera ? lighting_.sky : glm::vec3(0.0f);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !Valid()) return;

  const CameraView view =
      ViewThrough(*camera, static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1)));
  const glm::mat4 viewProjection = view.ViewProjection();
  // The picture stays opaque: what blends over the scene changes colour, never alpha.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  DrawSky(viewProjection, view.eye);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  const std::vector<MeshDraw> draws = CollectMeshDraws(world, view.eye);
  const std::vector<float> waterLevels = WaterLevels(draws);
  const auto useLit = [&] {
    lit_.Use();
    lit_.Set("uViewProjection", viewProjection);
    lit_.Set("uEye", view.eye);
    lit_.Set("uSky", lighting_.sky);
    lit_.Set("uZenith", lighting_.zenith);
    lit_.Set("uTowardsLight", glm::normalize(lighting_.towardsLight));
    lit_.Set("uFogDensity", lighting_.fogDensity);
    lit_.Set("uTime", static_cast<float>(world.Time().realTime));
    lit_.Set("uPattern", 0);
  };
  useLit();
  pattern_.Bind(GL_TEXTURE0);
  glEnable(GL_CULL_FACE);
  bool shadowsDrawn = false;
  for (const MeshDraw& draw : draws) {
    // Shadows lie on the opaque ground and under whatever is see-through.
    if (!shadowsDrawn && !Opaque(draw)) {
      DrawShadows(world, viewProjection, view.eye, waterLevels);
      useLit();
      shadowsDrawn = true;
    }
    const float determinant = glm::determinant(glm::mat3(draw.model));
    if (std::abs(determinant) < kFlat) continue;
    // The meshes are wound for the left-handed view: clockwise on screen faces the camera. A
    // mirroring scale turns them the other way.
    glFrontFace(determinant > 0.0f ? GL_CW : GL_CCW);
    const GpuMesh& mesh = draw.look.waves && draw.shape == graphics::Shape::Plane
                              ? waves_
                              : *shapes_[static_cast<size_t>(draw.shape)];
    SetBlending(draw.look);
    glCullFace(GL_BACK);
    lit_.Set("uHalo", 0);
    lit_.Set("uWaves", draw.look.waves ? 1 : 0);
    lit_.Set("uFacets", IsGround(draw) ? 1 : 0);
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
  if (!shadowsDrawn) DrawShadows(world, viewProjection, view.eye, waterLevels);
  bursts_.Draw(world, viewProjection, view.eye, lighting_.fogDensity,
               *shapes_[static_cast<size_t>(graphics::Shape::Sphere)],
               *shapes_[static_cast<size_t>(graphics::Shape::Box)]);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace render
