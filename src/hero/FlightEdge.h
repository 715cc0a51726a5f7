#pragma once

#include <glm/vec3.hpp>

#include "camera/OrbitCamera.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The edge of an air level's field: a flyer who goes past it is turned back towards its centre,
// smoothly, by turning the camera that steers him, so nobody flies off into the fog.
class FlightEdge : public engine::Behaviour {
 public:
  engine::ObjectRef player;         // the flying hero
  engine::Ref<OrbitCamera> camera;  // the camera his flight follows
  glm::vec3 centre{0.0f};           // of the field; only x and z count
  float radius = 150.0f;            // m from the centre to the edge
  float turnRate = 60.0f;           // degrees a second of turn back, at most

  void OnFrame() override;

  ENGINE_DESCRIBE(FlightEdge) {
    ENGINE_FIELD(player);
    ENGINE_FIELD(camera);
    ENGINE_FIELD(centre).InWorld();
    ENGINE_FIELD(radius).Positive();
    ENGINE_FIELD(turnRate).Positive();
  }
};

}  // namespace game
