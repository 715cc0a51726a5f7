/*
 * Each frame keeps or finds a target, turns the object towards it, points the launchers and fires
 * once the heading is close enough. The launchers are gathered once, on the first frame, so ones
 * added later are not used. The target is held between frames and searched for again only when it
 * is lost, inactive or out of range.
 */
#include "platform/weapons/AimAndFire.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/Launcher.h"

namespace weapons {

ENGINE_REGISTER(AimAndFire);

void AimAndFire::OnFirstFrame() {
  launchers_.clear();
  for (Launcher* l : Object().GetAllInChildren<Launcher>(true)) launchers_.emplace_back(l);
}

bool AimAndFire::KeepsTarget() const {
  const engine::SceneObject* target = Target.Get();
  return target && target->ActiveInHierarchy() &&
         glm::distance(target->GetTransform().Position(), GetTransform().Position()) <= Distance;
}

void AimAndFire::FindTarget() {
  // Cleared first, so a search that finds nothing leaves no stale target; best then shrinks with
  // each closer candidate, across all the tags.
  Target = {};
  float best = Distance;
  const glm::vec3 position = GetTransform().Position();
  for (const std::string& tag : TargetTag) {
    GetWorld().ForEachWithTag(tag, [&](engine::SceneObject& candidate) {
      const float d = glm::distance(candidate.GetTransform().Position(), position);
      if (d <= best) {
        Target = engine::ObjectRef(&candidate);
        best = d;
      }
    });
  }
}

void AimAndFire::OnFrame() {
  if (!KeepsTarget()) FindTarget();
  engine::SceneObject* target = Target.Get();
  if (!target) return;
  engine::Transform& transform = GetTransform();
  const glm::vec3 aimPoint = target->GetTransform().Position();
  glm::vec3 flat = aimPoint - transform.Position();
  flat.y = 0.0f;
  if (glm::length(flat) > 1e-4f) {
    // With TurnSpeed 3 and a frame of 0.02 s the share is 0.06 of the remaining turn; the clamp
    // stops a long frame from overshooting.
    const float share = std::clamp(TurnSpeed * GetWorld().Time().delta, 0.0f, 1.0f);
    transform.SetRotation(glm::slerp(transform.Rotation(), engine::LookRotation(flat), share));
  }
  for (const engine::Ref<Launcher>& ref : launchers_) {
    Launcher* launcher = ref.Get();
    // A launcher on this very object is skipped, because LookAt would tilt the object and undo its
    // gradual turn.
    if (launcher && &launcher->Object() != &Object()) launcher->GetTransform().LookAt(aimPoint);
  }
  glm::vec3 forward = transform.Forward();
  forward.y = 0.0f;
  // Heights are ignored, and a target straight above or below counts as aimed because it has no
  // heading to compare.
  const bool aimed =
      glm::length(flat) <= 1e-4f ||
      (glm::length(forward) > 1e-4f && glm::dot(glm::normalize(forward), glm::normalize(flat)) >=
                                           std::cos(glm::radians(FireAngle)));
  if (!aimed) return;
  for (const engine::Ref<Launcher>& ref : launchers_) {
    if (Launcher* launcher = ref.Get()) launcher->Shoot();
  }
}

}  // namespace weapons
