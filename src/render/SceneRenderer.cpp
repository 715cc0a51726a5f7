#include "render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/World.h"
#include "render/BlobShadows.h"
#include "render/CameraView.h"
#include "render/MeshQueue.h"
#include "render/SceneShaders.h"
#include "render/SkyArea.h"

namespace render {

namespace {

constexpr graphics::Shape kShapes[] = {graphics::Shape::Box, graphics::Shape::Sphere,
                                       graphics::Shape::Capsule, graphics::Shape::Cylinder,
                                       graphics::Shape::Plane};

// A scale this close to zero in some direction leaves nothing to see (and no normals).
constexpr float kFlat = 1e-12f;
// The cuts of a rolling surface, quads a side: the first with facets of at most kWaveFacet, or
// the last. The sea's 700 m take the finest; a pond's 20 m need no more than the coarsest.
constexpr std::array<int, 5> kWaveCells = {6, 12, 24, 48, 96};
constexpr float kWaveFacet = 7.5f;  // m
// Quads a side of wide ground: its fog is worked out at the corners, which must not lie far apart.
constexpr int kGroundCells = 24;
// A shadow floats this far over its ground, so the two never fight over the same depth.
constexpr float kShadowLift = 0.04f;
// Surfaces wider than this (m) are ground and get broken into facets of varying colour.
constexpr float kGroundWidth = 40.0f;
// Spheres and capsules under this radius on screen (px) are drawn with their coarse mesh: most
// in a level are far off, and a software renderer pays for each of their many small triangles.
constexpr float kCoarseRadius = 5.0f;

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

// The picture stays opaque: what blends over it changes its colour, never its alpha. Opaque
// draws write alpha 1 with the colour: a software renderer reads the framebuffer back for a mask.
void WriteAlpha(bool write) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, write ? GL_TRUE : GL_FALSE);
}

// Opaque draws write depth and do not blend; transparent ones blend and leave depth alone.
void SetBlending(const MaterialLook& look) {
  WriteAlpha(!look.transparent);
  if (look.transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GlFactor(look.source), GlFactor(look.destination));
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

// The radius of a sphere round each shape at unit scale (see MeshRenderer), by graphics::Shape.
constexpr float kShapeReach[] = {0.87f, 0.5f, 1.0f, 1.12f, 7.08f};
constexpr float kWaveMargin = 1.0f;  // m a rolling surface rises or sinks at most

// The six planes of the view's frustum, each (normal, offset) with the inside positive.
std::array<glm::vec4, 6> FrustumOf(const glm::mat4& viewProjection) {
  const glm::mat4 m = glm::transpose(viewProjection);
  std::array<glm::vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                     m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
  return planes;
}

// The radius of a sphere round the drawn shape.
float Reach(const MeshDraw& draw) {
  const float scale =
      std::max({glm::length(glm::vec3(draw.model[0])), glm::length(glm::vec3(draw.model[1])),
                glm::length(glm::vec3(draw.model[2]))});
  return scale * kShapeReach[static_cast<size_t>(draw.shape)];
}

// Skips what lies wholly outside the view: most of a level is behind or beside the camera.
bool InView(const std::array<glm::vec4, 6>& frustum, const MeshDraw& draw) {
  const float radius = Reach(draw) + (draw.look.waves ? kWaveMargin : 0.0f);
  const glm::vec3 centre(draw.model[3]);
  for (const glm::vec4& plane : frustum) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

// The lengths in metres of a drawn plane primitive's two sides (it is 10 m across at unit scale).
glm::vec2 PlaneSides(const MeshDraw& draw) {
  return 10.0f *
         glm::vec2(glm::length(glm::vec3(draw.model[0])), glm::length(glm::vec3(draw.model[2])));
}

// Which of kWaveCells cuts a rolling plane of this draw.
size_t WaveGridFor(const MeshDraw& draw) {
  const glm::vec2 sides = PlaneSides(draw);
  const float width = std::max(sides.x, sides.y);
  size_t grid = 0;
  while (grid + 1 < kWaveCells.size() && width > kWaveFacet * static_cast<float>(kWaveCells[grid]))
    ++grid;
  return grid;
}

bool Opaque(const MeshDraw& draw) {
  return !draw.look.transparent && draw.look.queue <= MaterialLook::kLastOpaqueQueue;
}

bool IsGround(const MeshDraw& draw) {
  if (draw.shape != graphics::Shape::Plane) return false;
  const glm::vec2 sides = PlaneSides(draw);
  return std::min(sides.x, sides.y) >= kGroundWidth;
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
      halo_(kLitVertexShader, kHaloFragmentShader),
      sky_(kSkyVertexShader, kSkyFragmentShader),
      shadow_(kLitVertexShader, kShadowFragmentShader),
      ground_(BuildSurfaceGrid(kGroundCells)),
      coarseSphere_(BuildCoarseShape(graphics::Shape::Sphere)),
      coarseCapsule_(BuildCoarseShape(graphics::Shape::Capsule)) {
  for (graphics::Shape shape : kShapes) {
    shapes_[static_cast<size_t>(shape)] = std::make_unique<GpuMesh>(BuildShape(shape));
  }
  for (int cells : kWaveCells) waves_.push_back(std::make_unique<GpuMesh>(BuildSurfaceGrid(cells)));
  glGenVertexArrays(1, &emptyArray_);
}

SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &emptyArray_);
}

const GpuMesh& SceneRenderer::MeshFor(const MeshDraw& draw, bool ground) const {
  if (draw.shape == graphics::Shape::Plane && draw.look.waves) return *waves_[WaveGridFor(draw)];
  if (ground) return ground_;
  return *shapes_[static_cast<size_t>(draw.shape)];
}

const GpuMesh* SceneRenderer::CoarseFor(const MeshDraw& draw, float focal) const {
  const bool rounded =
      draw.shape == graphics::Shape::Sphere || draw.shape == graphics::Shape::Capsule;
  if (!rounded || Reach(draw) * focal >= kCoarseRadius * draw.distance) return nullptr;
  return draw.shape == graphics::Shape::Sphere ? &coarseSphere_ : &coarseCapsule_;
}

void SceneRenderer::SetDrawUniforms(const ShaderProgram& program, const MeshDraw& draw,
                                    const glm::mat4& model, bool ground) {
  program.Set("uWaves", draw.look.waves ? 1 : 0);
  program.Set("uFacets", ground ? 1 : 0);
  program.Set("uModel", model);
  program.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(model)));
  program.Set("uColor", draw.look.color);
  program.Set("uAlpha", draw.look.transparent ? draw.look.color.a : 1.0f);
  program.Set("uGlow", draw.look.glow ? 1.0f : 0.0f);
  program.Set("uTextureOffset", draw.look.textureOffset);
}

void SceneRenderer::DrawHalo(const MeshDraw& draw) const {
  // The far side of a slightly larger copy, added to what is behind, brightest at its rim.
  const glm::mat4 halo = glm::scale(draw.model, glm::vec3(lighting_.haloScale));
  glFrontFace(glm::determinant(glm::mat3(draw.model)) > 0.0f ? GL_CW : GL_CCW);
  WriteAlpha(false);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  halo_.Use();
  SetDrawUniforms(halo_, draw, halo, false);
  MeshFor(draw, false).Draw();
  glCullFace(GL_BACK);
  lit_.Use();
}

void SceneRenderer::DrawAfterOpaque(const engine::World& world, const std::vector<MeshDraw>& draws,
                                    const std::array<glm::vec4, 6>& frustum,
                                    const glm::mat4& viewProjection, glm::vec3 eye,
                                    const std::vector<float>& waterLevels) const {
  DrawSky(viewProjection, eye);
  DrawShadows(world, viewProjection, eye, waterLevels);
  lit_.Use();
  for (const MeshDraw& draw : draws) {
    if (!Opaque(draw)) break;
    if (draw.look.glow && InView(frustum, draw)) DrawHalo(draw);
  }
}

void SceneRenderer::DrawSky(const glm::mat4& viewProjection, glm::vec3 eye) const {
  const glm::mat4 inverse = glm::inverse(viewProjection);
  const std::vector<glm::vec2> area = SkyArea(inverse, eye);
  if (area.empty()) return;
  sky_.Use();
  sky_.Set("uArea", area);
  sky_.Set("uInverseViewProjection", inverse);
  sky_.Set("uEye", eye);
  sky_.Set("uSky", lighting_.sky);
  sky_.Set("uZenith", lighting_.zenith);
  sky_.Set("uTowardsLight", glm::normalize(lighting_.towardsLight));
  WriteAlpha(true);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(area.size()));
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawShadows(const engine::World& world, const glm::mat4& viewProjection,
                                glm::vec3 eye, const std::vector<float>& waterLevels) const {
  const std::vector<ShadowSpot> spots = CollectShadowSpots(world, waterLevels);
  if (spots.empty()) return;
  shadow_.Use();
  shadow_.Set("uViewProjection", viewProjection);
  shadow_.Set("uEye", eye);
  shadow_.Set("uFogDensity", lighting_.fogDensity);
  shadow_.Set("uTime", static_cast<float>(world.Time().realTime));
  shadow_.Set("uNormalMatrix", glm::mat3(1.0f));
  shadow_.Set("uFacets", 0);
  WriteAlpha(false);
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
    shadow_.Set("uWaves", spot.onWater ? 1 : 0);
    shadow_.Set("uStrength", lighting_.shadowStrength * spot.strength);
    plane.Draw();
  }
  glEnable(GL_CULL_FACE);
}

const graphics::Camera* SceneRenderer::Look(const engine::World& world, glm::ivec2 size) {
  const graphics::Camera* camera = PickCamera(world);
  view_.reset();
  if (camera) {
    view_ =
        ViewThrough(*camera, static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1)));
  }
  return camera;
}

void SceneRenderer::Clear(glm::vec3 color) {
  glClearColor(color.r, color.g, color.b, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::Hide(const engine::World& world, glm::ivec2 size, glm::vec3 color) {
  Look(world, size);
  Clear(color);
}

void SceneRenderer::Draw(const engine::World& world, glm::ivec2 size, glm::ivec2 corner) {
  glViewport(corner.x, corner.y, size.x, size.y);
  const graphics::Camera* camera = Look(world, size);
  Clear(camera ? lighting_.sky : glm::vec3(0.0f));
  if (!camera || !Valid()) return;

  const CameraView& view = *view_;
  const glm::mat4 viewProjection = view.ViewProjection();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  const std::vector<MeshDraw> draws = CollectMeshDraws(world, view.eye);
  const std::vector<float> waterLevels = WaterLevels(draws);
  const float time = static_cast<float>(world.Time().realTime);
  for (const ShaderProgram* program : {&lit_, &halo_}) {
    program->Use();
    program->Set("uViewProjection", viewProjection);
    program->Set("uEye", view.eye);
    program->Set("uSky", lighting_.sky);
    program->Set("uZenith", lighting_.zenith);
    program->Set("uTowardsLight", glm::normalize(lighting_.towardsLight));
    program->Set("uFogDensity", lighting_.fogDensity);
    program->Set("uTime", time);
  }
  lit_.Use();
  glEnable(GL_CULL_FACE);
  bool shadowsDrawn = false;
  const std::array<glm::vec4, 6> frustum = FrustumOf(viewProjection);
  const float focal = view.projection[1][1] * static_cast<float>(size.y) * 0.5f;  // px at 1 m
  for (const MeshDraw& draw : draws) {
    // The sky fills what the opaque draws left at the far plane; shadows lie on the opaque
    // ground and under whatever is see-through.
    if (!shadowsDrawn && !Opaque(draw)) {
      DrawAfterOpaque(world, draws, frustum, viewProjection, view.eye, waterLevels);
      shadowsDrawn = true;
    }
    const float determinant = glm::determinant(glm::mat3(draw.model));
    if (std::abs(determinant) < kFlat || !InView(frustum, draw)) continue;
    // The meshes are wound for the left-handed view: clockwise on screen faces the camera. A
    // mirroring scale turns them the other way.
    glFrontFace(determinant > 0.0f ? GL_CW : GL_CCW);
    const bool ground = IsGround(draw);
    const GpuMesh* coarse = CoarseFor(draw, focal);
    const GpuMesh& mesh = coarse ? *coarse : MeshFor(draw, ground);
    SetBlending(draw.look);
    glCullFace(GL_BACK);
    SetDrawUniforms(lit_, draw, draw.model, ground);
    mesh.Draw();
    // An opaque primitive's halo waits for the sky, which would cover it.
    if (draw.look.glow && shadowsDrawn) DrawHalo(draw);
  }
  if (!shadowsDrawn) {
    DrawAfterOpaque(world, draws, frustum, viewProjection, view.eye, waterLevels);
  }
  WriteAlpha(false);
  bursts_.Draw(world, viewProjection, view.eye, lighting_.fogDensity,
               *shapes_[static_cast<size_t>(graphics::Shape::Sphere)],
               *shapes_[static_cast<size_t>(graphics::Shape::Box)]);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  WriteAlpha(true);
}

}  // namespace render
