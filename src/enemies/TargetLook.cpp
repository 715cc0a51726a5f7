/*
 * Turns an object towards a target that it picks by tag and distance and keeps for a limited time.
 * A frame either searches or tracks, so a target found in one frame is first turned to in the
 * next. The time stamped when it is chosen is what ForgetWhenDue measures against.
 */
#include "enemies/TargetLook.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace game {

namespace {

// Normalised linear interpolation (not a spherical one), the shorter way round.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float share) {
  // A quaternion and its negative are the same rotation; flipping one end when the dot product is
  // negative avoids the long way round.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - share) + to * share);
}

}  // namespace

void TargetLook::OnFrame() {
  const engine::SceneObject* tracked = target.Get();
  if (!tracked) {
    FindTarget();
    return;
  }
  TurnTowards(*tracked);
  WhileTracking(*tracked);
  ForgetWhenDue();
}

void TargetLook::FindTarget() {
  const glm::vec3 position = GetTransform().Position();
  for (const std::string& tag : TargetTag) {
    if (GetWorld().CountWithTag(tag) == 0) continue;
    // The bound starts afresh for each tag.
    float bound = Distance;
    GetWorld().ForEachWithTag(tag, [&](engine::SceneObject& candidate) {
      const float d = glm::distance(candidate.GetTransform().Position(), position);
      if (d < bound) {
        target = &candidate;
        timeAIattack = Now();
        bound = d;
      }
    });
  }
}

void TargetLook::TurnTowards(const engine::SceneObject& tracked) {
  engine::Transform& transform = GetTransform();
  const glm::vec3 way = tracked.GetTransform().Position() - transform.Position();
  // Standing on the target gives no way to look.
  if (glm::dot(way, way) < 1e-12f) return;
  // A delta of 0.02 s gives a share of 0.06. The clamp keeps a frame longer than a third of a
  // second from turning past the target.
  const float share = std::clamp(kTurnRate * GetWorld().Time().delta, 0.0f, 1.0f);
  transform.SetRotation(Nlerp(transform.Rotation(), engine::LookRotation(way), share));
}

void TargetLook::ForgetWhenDue() {
  if (Now() > timeAIattack + kMemory) target = {};
}

float TargetLook::Now() const {
  return static_cast<float>(GetWorld().Time().time);
}

}  // namespace game
