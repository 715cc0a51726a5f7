/*
 * Runs a patrol in two steps a frame: Decide counts down and draws a decision, then Act plays its
 * pose and steers the agent. Both use the agent and the animation controller unchecked, so the
 * companion check has to come first. The boss variant changes only what can be drawn and which
 * pose goes with it.
 */
#include "enemies/Patrolling.h"

#include <glm/vec3.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(EnemyPatrolling);
ENGINE_REGISTER(BossPatrolling);

void Patrol::OnFirstFrame() {
  anim = Object().GetInChildren<anim::AnimationController>();
  agent = Object().Get<nav::NavAgent>();
  if (companions_.Ready(*this, MissingCompanions())) GotoNextPoint();
}

std::string Patrol::MissingCompanions() const {
  std::string missing;
  CompanionCheck::Note(missing, static_cast<bool>(agent), "navigation agent");
  CompanionCheck::Note(missing, static_cast<bool>(anim), "animation controller");
  return missing;
}

void Patrol::GotoNextPoint() {
  if (points.empty()) return;
  // A waypoint destroyed during play is passed over; the next one is still drawn.
  if (destPoint >= 0 && destPoint < static_cast<int>(points.size())) {
    if (const engine::SceneObject* point = points[static_cast<size_t>(destPoint)].Get()) {
      agent->SetDestination(point->GetTransform().Position());
    }
  }
  // Drawn after the move is ordered, so destPoint is already the waypoint for the next call. The
  // same waypoint can come up twice running.
  destPoint = GetWorld().Rng().Range(0, static_cast<int>(points.size()));
}

void Patrol::OnFrame() {
  if (!companions_.Ready(*this, MissingCompanions())) return;
  Decide();
  Act();
}

void Patrol::Decide() {
  if (timethink > 0.0f) {
    // The frame that uses up the countdown still returns: 0.01 s left and a delta of 0.02 s give
    // -0.01, and the draw comes a frame later.
    timethink -= GetWorld().Time().delta;
    return;
  }
  timethink = GetWorld().Rng().Range(AiDelayMin, AiDelayMax);
  state = GetWorld().Rng().Range(0, Decisions());
}

void Patrol::Act() {
  const std::string* pose = PoseOf(state);
  if (!pose) return;
  Request(*pose);
  // While walking, the remaining distance is read only once no path is pending.
  if (state != kWalk) {
    agent->SetVelocity(glm::vec3(0.0f));
  } else if (!agent->PathPending() && agent->RemainingDistance() < kArrivedDistance) {
    GotoNextPoint();
  }
}

const std::string* Patrol::PoseOf(int decision) const {
  if (decision == kWalk) return &WalkPose;
  if (decision == kStand) return &IdlePose;
  return nullptr;
}

const std::string* BossPatrolling::PoseOf(int decision) const {
  return decision == kJump ? &JumpPose : Patrol::PoseOf(decision);
}

void Patrol::Request(const std::string& pose) {
  if (anim->CurrentState(0) != pose) anim->Play(pose);
}

}  // namespace game
