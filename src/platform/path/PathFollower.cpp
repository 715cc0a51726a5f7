/*
 * Carries an object round a closed spline at a steady speed. Each playing frame reads the route's
 * children afresh as points, then spends one step of |speed| times the frame's time: first on a
 * straight run to the joining point, if one is under way, and what is left on the curve. Join
 * picks that point by nearness, and `distance_` holds the place on the loop from then on.
 */
#include "platform/path/PathFollower.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace path {

ENGINE_REGISTER(PathFollower);

void PathFollower::Stop() {
  playing = false;
}

void PathFollower::Start() {
  playing = true;
  // The nearest point is sought in the next playing frame, once the route has been read. Without
  // `travelOntoPath`, a follower that has already joined resumes from its old `distance_`.
  joinPending_ = travelOntoPath;
}

void PathFollower::OnFrame() {
  if (!playing) return;
  const float dt = GetWorld().Time().delta;
  if (dt <= 0.0f || !ReadRoute()) return;
  float step = std::abs(speed) * dt;
  if (spline_.PointCount() == 1) {
    RunTowards(points_.front(), step);
    return;
  }
  if (!joined_ || joinPending_) Join();
  if (running_) step = RunTowards(spline_.PointAt(distance_), step);
  if (!running_) Follow(step);
}

bool PathFollower::ReadRoute() {
  points_.clear();
  const engine::SceneObject* routeObject = route.Get();
  if (routeObject) {
    for (const engine::SceneObject* point : routeObject->Children()) {
      points_.push_back(point->GetTransform().Position());
    }
  }
  if (points_.empty()) {
    if (!routeReported_) {
      GetWorld().LogError("PathFollower on '" + Object().Name() + "': " +
                          (routeObject ? "its route '" + routeObject->Name() + "' has no points"
                                       : std::string("it has no route")));
    }
    routeReported_ = true;
    return false;
  }
  // A route that works again rearms the report, so a later failure is logged once more.
  routeReported_ = false;
  spline_.SetPoints(points_);
  return true;
}

void PathFollower::Join() {
  distance_ = spline_.NearestDistance(GetTransform().Position());
  // With no run, Follow puts the object on the curve in this same frame, however far off it
  // stands.
  running_ = joinPending_ || (!joined_ && travelOntoPath);
  joined_ = true;
  joinPending_ = false;
}

float PathFollower::RunTowards(glm::vec3 point, float step) {
  engine::Transform& transform = GetTransform();
  const glm::vec3 way = point - transform.Position();
  const float left = glm::length(way);
  // Returns the unused part of the step: with 2 units left and a step of 5, 3 remain for the
  // curve. This branch also takes `left` of zero, which the division below could not.
  if (left <= step) {
    transform.SetPosition(point);
    running_ = false;
    return step - left;
  }
  transform.SetPosition(transform.Position() + way * (step / left));
  Face(way);
  return 0.0f;
}

void PathFollower::Follow(float step) {
  // The step is never negative, so the sign carries the direction, for the distance and the facing
  // alike. Going backwards 3 from 1 on a loop of 10 wraps to 8.
  const float sign = speed < 0.0f ? -1.0f : 1.0f;
  distance_ = spline_.Wrap(distance_ + sign * step);
  GetTransform().SetPosition(spline_.PointAt(distance_));
  Face(sign * spline_.DirectionAt(distance_));
}

void PathFollower::Face(glm::vec3 direction) {
  // A zero direction, as from a loop of no length, names no heading; the object keeps its
  // rotation.
  if (glm::dot(direction, direction) < 1e-12f) return;
  GetTransform().SetRotation(engine::LookRotation(direction));
}

}  // namespace path
