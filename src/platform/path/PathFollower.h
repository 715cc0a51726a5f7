#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/path/ClosedSpline.h"

namespace path {

// Moves its object along a route at `speed`, round and round, facing the way it goes: the route is
// an object whose children, in order, are the points of a closed spline (ClosedSpline). It joins
// the route at the point of the curve nearest to where the object stands, at once or, with
// `travelOntoPath`, by a straight run there. A route of one point is travelled to and held. The
// points are read every frame, so a route may be moved. Speeds in units per second of scaled game
// time: nothing moves while the time scale is 0.
class PathFollower : public engine::Behaviour {
 public:
  engine::ObjectRef route;      // the route's points are its children
  float speed = 10.0f;          // units/s; below 0 the route is followed backwards
  bool travelOntoPath = false;  // joining or Start runs straight onto the route first
  bool playing = true;          // following the route; Stop clears it, Start sets it

  // Halts the object where it is, on the route or on its way onto it.
  void Stop();
  // Goes on from where it halted; with `travelOntoPath`, first from where the object stands now
  // straight to the nearest point of the route.
  void Start();

  void OnFrame() override;

  ENGINE_DESCRIBE(PathFollower) {
    ENGINE_FIELD(route);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(travelOntoPath);
    ENGINE_FIELD(playing);
    ENGINE_METHOD(Stop);
    ENGINE_METHOD(Start);
  }

 private:
  // Reads the route's points into the spline; false when it has none, said in one error line
  // until it has points again.
  bool ReadRoute();
  // Takes the place on the route nearest to the object, to run to or to jump to.
  void Join();
  // Moves straight towards `point` by at most `step`; returns what is left of the step once there.
  float RunTowards(glm::vec3 point, float step);
  void Follow(float step);
  void Face(glm::vec3 direction);

  ClosedSpline spline_;
  std::vector<glm::vec3> points_;  // kept between frames for its room
  float distance_ = 0.0f;          // along the route, where it is or where it runs to
  bool joined_ = false;            // has a place on the route
  bool joinPending_ = false;       // Start asked for a run onto the route
  bool running_ = false;           // on its straight way onto the route
  bool routeReported_ = false;     // the error line for a route of no points is out
};

}  // namespace path
