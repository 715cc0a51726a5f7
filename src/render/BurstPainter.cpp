/*
 * Draws short-lived weapon effects as blended spheres and boxes. Draw sets up the flash shader and
 * the blending state, then paints the trails and after them the live bursts, each by its kind. A
 * burst's look depends only on its own data and on how far through its life it is, so nothing is
 * kept between frames. Sizes, positions and alpha are worked out anew from that fraction.
 */
#include "render/BurstPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/weapons/Bursts.h"
#include "platform/weapons/Projectile.h"
#include "render/SceneShaders.h"

namespace render {

namespace {

constexpr int kDebris = 8;  // bits thrown out of a blast
constexpr int kSparks = 6;  // of a hit
constexpr float kFall = 9.81f;

// A pose at `at` whose z axis runs along `along` (unit) and is `length` long, `width` across.
glm::mat4 Along(glm::vec3 at, glm::vec3 along, float width, float length) {
  // The helper must not be nearly parallel to the direction, or the cross product would shrink
  // towards zero and could not be normalised. Steep directions therefore use the x axis.
  const glm::vec3 helper =
      std::abs(along.y) > 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec3 side = glm::normalize(glm::cross(helper, along));
  const glm::vec3 up = glm::cross(along, side);
  glm::mat4 pose(glm::vec4(side * width, 0.0f), glm::vec4(up * width, 0.0f),
                 glm::vec4(along * length, 0.0f), glm::vec4(at, 1.0f));
  return pose;
}

glm::mat4 Ball(glm::vec3 at, float diameter) {
  return glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(diameter));
}

// Spread evenly over a sphere (a golden-angle spiral), turned by `seed` so no two bursts match.
glm::vec3 Scattered(int index, int count, float seed) {
  // Heights are the middles of equal slices: for 8 points they run from 0.875 down to -0.875, so
  // no point sits on a pole.
  const float y = 1.0f - 2.0f * (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
  const float angle = glm::pi<float>() * (3.0f - std::sqrt(5.0f)) * static_cast<float>(index) +
                      seed * glm::two_pi<float>();
  const float across = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {std::cos(angle) * across, y, std::sin(angle) * across};
}

// A fraction in 0..1 taken from the burst's x and z. The position gives the same seed in every
// frame, so the debris keeps its directions instead of jumping about.
float SeedOf(const weapons::Burst& burst) {
  const float mixed = burst.position.x * 12.9898f + burst.position.z * 78.233f;
  return mixed - std::floor(mixed);
}

// White turns to orange over the first 0.3 of the life, then to red: 0.15 is halfway through the
// first blend and 0.65 halfway through the second.
glm::vec3 FireColour(float through) {
  const glm::vec3 white(1.0f, 0.95f, 0.75f);
  const glm::vec3 orange(1.0f, 0.55f, 0.12f);
  const glm::vec3 red(0.6f, 0.12f, 0.04f);
  return through < 0.3f ? glm::mix(white, orange, through / 0.3f)
                        : glm::mix(orange, red, (through - 0.3f) / 0.7f);
}

// Holds references only, so the shader and both meshes must outlive it. The shader has to be in
// use, with its per-frame uniforms set, before a shape is drawn.
class Painter {
 public:
  Painter(const ShaderProgram& program, const GpuMesh& sphere, const GpuMesh& box)
      : program_(program), sphere_(sphere), box_(box) {}

  // Additive blending: overlapping glows brighten each other, and their colour adds to the scene
  // behind.
  void Glow(const GpuMesh& mesh, const glm::mat4& model, glm::vec3 colour, float alpha) const {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    Shape(mesh, model, colour, alpha);
  }
  // Ordinary alpha blending, since smoke has to darken what is behind it, which adding colour
  // cannot do.
  void Smoke(const glm::mat4& model, glm::vec3 colour, float alpha) const {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Shape(sphere_, model, colour, alpha);
  }

  void Explosion(const weapons::Burst& burst, float through) const {
    // A blast with a tiny or zero size is still drawn as if it were 0.5.
    const float reach = std::max(burst.size, 0.5f);
    const float seed = SeedOf(burst);
    const float fade = (1.0f - through) * (1.0f - through);
    // Smoke fades in over the first fifth of the life, so it does not hide the opening flash, and
    // then thins out to nothing.
    const float smokeIn = std::min(through * 5.0f, 1.0f);
    Smoke(Ball(burst.position + glm::vec3(0.0f, reach * 0.7f * through, 0.0f),
               reach * (0.8f + 1.2f * through)),
          glm::vec3(0.22f, 0.2f, 0.19f), 0.55f * smokeIn * (1.0f - through));
    // The square root makes the fireball grow fast at first and slow down later: a quarter of the
    // way through, half of its growth is done.
    Glow(sphere_, Ball(burst.position, reach * (0.7f + 1.1f * std::sqrt(through))),
         FireColour(through), fade);
    // The core flash reaches alpha 0 exactly at a quarter of the life, so it ends without a
    // visible step.
    if (through < 0.25f) {
      Glow(sphere_, Ball(burst.position, reach * 0.9f), glm::vec3(1.0f, 0.98f, 0.9f),
           1.0f - through * 4.0f);
    }
    for (int i = 0; i < kDebris; ++i) {
      const glm::vec3 out = Scattered(i, kDebris, seed);
      const float flown = reach * 1.6f * std::sqrt(through);
      // Gravity needs seconds, so the life fraction is scaled back by the burst's lifetime.
      const float age = through * weapons::Bursts::kExplosionLife;
      const glm::vec3 at =
          burst.position + out * flown - glm::vec3(0.0f, 0.5f * kFall * age * age, 0.0f);
      Glow(box_, Along(at, out, reach * 0.08f, reach * 0.25f), glm::vec3(1.0f, 0.7f, 0.25f),
           1.0f - through);
    }
  }

  void Spark(const weapons::Burst& burst, float through) const {
    const float seed = SeedOf(burst);
    // The direction must not be zero, because normalising it would give no usable vector.
    const glm::vec3 back = glm::normalize(burst.direction);
    Glow(sphere_, Ball(burst.position, 0.5f * (1.0f - through)), glm::vec3(1.0f, 0.85f, 0.5f),
         1.0f - through);
    const float age = through * weapons::Bursts::kSparkLife;
    for (int i = 0; i < kSparks; ++i) {
      // The scatter is shorter than the unit vector it is added to, so the sum cannot be zero and
      // each spark leaves on the side that the direction points to.
      const glm::vec3 out = glm::normalize(back + 0.8f * Scattered(i, kSparks, seed));
      const glm::vec3 at =
          burst.position + out * (6.0f * age) - glm::vec3(0.0f, 0.5f * kFall * age * age, 0.0f);
      Glow(box_, Along(at, out, 0.05f, 0.35f), glm::vec3(1.0f, 0.8f, 0.35f), 1.0f - through);
    }
  }

  void MuzzleFlash(const weapons::Burst& burst, float through) const {
    const glm::vec3 forward = glm::normalize(burst.direction);
    const float length = burst.size * (1.0f - 0.4f * through);
    const float alpha = 1.0f - through;
    // Centred half a length ahead, so the flame starts at the burst's position and reaches forward
    // instead of straddling it.
    Glow(sphere_,
         Along(burst.position + forward * (length * 0.5f), forward, length * 0.45f, length),
         glm::vec3(1.0f, 0.8f, 0.35f), alpha);
    Glow(sphere_, Ball(burst.position, length * 0.5f), glm::vec3(1.0f, 0.95f, 0.7f), alpha);
  }

  void Trail(const weapons::Projectile& shot) const {
    // Limited by the time flown, so a fresh shot's trail does not reach back behind where it
    // started. At a speed of 200 the full trail is 200 * 0.035 = 7 long.
    const float seconds = std::min(shot.FlownSeconds(), BurstPainter::kTrailSeconds);
    const float length = shot.Speed * seconds;
    if (length <= 0.01f) return;
    const engine::Transform& transform = shot.GetTransform();
    const glm::vec3 forward = transform.Forward();
    glm::vec3 colour(1.0f, 0.85f, 0.45f);
    // The trail takes the shot's own mesh colour when it has one, and is then lightened towards
    // white.
    if (const auto* mesh = shot.Object().Get<graphics::MeshRenderer>()) colour = mesh->color;
    const float width = std::clamp(transform.LossyScale().x * 0.6f, 0.05f, 0.3f);
    Glow(box_, Along(transform.Position() - forward * (length * 0.5f), forward, width, length),
         glm::mix(colour, glm::vec3(1.0f), 0.35f), 0.85f);
  }

 private:
  void Shape(const GpuMesh& mesh, const glm::mat4& model, glm::vec3 colour, float alpha) const {
    // Fully faded shapes cost no draw call.
    if (alpha <= 0.0f) return;
    program_.Set("uModel", model);
    // The inverse transpose keeps normals perpendicular under the uneven scales that Along makes.
    // It needs a model with no zero scale.
    program_.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    program_.Set("uColor", glm::vec4(colour, std::min(alpha, 1.0f)));
    mesh.Draw();
  }

  const ShaderProgram& program_;
  const GpuMesh& sphere_;
  const GpuMesh& box_;
};

}  // namespace

BurstPainter::BurstPainter() : flash_(kLitVertexShader, kFlashFragmentShader) {}

void BurstPainter::Draw(const engine::World& world, const glm::mat4& viewProjection, glm::vec3 eye,
                        float fogDensity, const GpuMesh& sphere, const GpuMesh& box) const {
  const auto* bursts = world.Service<weapons::Bursts>();
  const std::vector<weapons::Projectile*> shots = world.FindBehaviours<weapons::Projectile>();
  if (!bursts && shots.empty()) return;
  flash_.Use();
  flash_.Set("uViewProjection", viewProjection);
  flash_.Set("uEye", eye);
  flash_.Set("uFogDensity", fogDensity);
  flash_.Set("uWaves", 0);
  glEnable(GL_BLEND);
  // With depth writes off, overlapping translucent shapes do not cut each other out, whatever
  // order they are drawn in.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const Painter painter(flash_, sphere, box);
  const double now = world.Time().time;
  for (const weapons::Projectile* shot : shots) {
    if (shot->Enabled()) painter.Trail(*shot);
  }
  if (bursts) {
    bursts->ForEachLive(now, [&](const weapons::Burst& burst, float through) {
      switch (burst.kind) {
        case weapons::BurstKind::Explosion:
          painter.Explosion(burst, through);
          break;
        case weapons::BurstKind::Spark:
          painter.Spark(burst, through);
          break;
        case weapons::BurstKind::MuzzleFlash:
          painter.MuzzleFlash(burst, through);
          break;
      }
    });
  }
  // Depth writes must come back on, because glClear obeys the mask and could not clear the depth
  // buffer otherwise.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace render
