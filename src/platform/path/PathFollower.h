#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace path {

// Moves its object along a route at `speed`, round and round: the route is an object whose
// children, in order, are the points of a closed spline. Speeds in units per second of scaled
// game time.
class PathFollower : public engine::Behaviour {
 public:
  engine::ObjectRef route;      // the route's points are its children
  float speed = 10.0f;          // units/s
  bool travelOntoPath = false;  // Start travels from where the object stands onto the route first
  bool playing = true;          // following the route; Stop clears it, Start sets it

  void Stop();
  void Start();

  ENGINE_DESCRIBE(PathFollower) {
    ENGINE_FIELD(route);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(travelOntoPath);
    ENGINE_FIELD(playing);
    ENGINE_METHOD(Stop);
    ENGINE_METHOD(Start);
  }
};

}  // namespace path
