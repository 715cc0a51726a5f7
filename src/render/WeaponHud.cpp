/*
 * Works out which crosshairs and lock-on markers a frame shows and where on the picture, without
 * drawing or changing the world. PlanWeaponHud walks the launchers; AimPoint and Lock each turn
 * one into a world point that Project maps to pixels, and an empty result drops that entry. The
 * camera may be missing: AimPoint has a fallback for that, while Lock may only be called with a
 * view.
 */
#include "render/WeaponHud.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "platform/engine/World.h"
#include "platform/weapons/Launcher.h"

namespace render {

namespace {

// Where a world point lands on the picture, or nothing when it is behind the camera or off it.
std::optional<glm::vec2> Project(const CameraView& view, glm::vec2 picture, glm::vec3 point) {
  const glm::vec4 clip = view.ViewProjection() * glm::vec4(point, 1.0f);
  // Tested before the divide, since a w of zero or less would give infinite or mirrored
  // coordinates.
  if (clip.w <= CameraView::kNear) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) return std::nullopt;
  // Maps -1..1 to pixels with y flipped: ndc (0.5, 0.5) on a 1000 by 800 picture gives (750, 200).
  return glm::vec2((ndc.x + 1.0f) * 0.5f * picture.x, (1.0f - ndc.y) * 0.5f * picture.y);
}

std::optional<glm::vec2> AimPoint(const weapons::Launcher& launcher,
                                  const std::optional<CameraView>& view, glm::vec2 picture) {
  if (!view) return picture * 0.5f;
  const engine::SceneObject* point = launcher.MissilePoint.Get();
  const engine::Transform& muzzle = point ? point->GetTransform() : launcher.GetTransform();
  return Project(*view, picture, muzzle.Position() + muzzle.Forward() * launcher.DistanceLock);
}

std::optional<LockMarker> Lock(const weapons::Launcher& launcher, const CameraView& view,
                               glm::vec2 picture) {
  const engine::SceneObject* target = launcher.Target.Get();
  if (launcher.Reloading || !target || !target->ActiveInHierarchy()) return std::nullopt;
  const auto at = Project(view, picture, target->GetTransform().Position());
  if (!at) return std::nullopt;
  LockMarker marker;
  marker.centre = *at;
  marker.locked = launcher.Locked();
  marker.timed = launcher.TimeToLock > 0.0f;
  const float held = static_cast<float>(launcher.GetWorld().Time().time) - launcher.LockStart;
  // An untimed launcher counts as complete, which also avoids dividing by zero; with TimeToLock 2
  // and 0.5 s held, progress is 0.25.
  marker.progress = marker.timed ? std::clamp(held / launcher.TimeToLock, 0.0f, 1.0f) : 1.0f;
  return marker;
}

}  // namespace

WeaponHud PlanWeaponHud(const engine::World& world, const std::optional<CameraView>& view,
                        glm::vec2 picture) {
  WeaponHud hud;
  if (world.Time().timeScale == 0.0f) return hud;
  // On objects active in the hierarchy.
  for (const weapons::Launcher* launcher : world.FindBehaviours<weapons::Launcher>()) {
    if (!launcher->Enabled() || !launcher->Active) continue;
    if (launcher->ShowCrosshair) {
      if (const auto at = AimPoint(*launcher, view, picture)) hud.crosshairs.push_back(*at);
    }
    if (launcher->ShowHUD && view) {
      if (const auto marker = Lock(*launcher, *view, picture)) hud.locks.push_back(*marker);
    }
  }
  return hud;
}

}  // namespace render
