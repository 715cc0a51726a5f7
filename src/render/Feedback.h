#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "render/CameraView.h"
#include "render/Letterbox.h"

struct ImDrawList;

namespace engine {
class World;
}

namespace render {

// What the blows of the last moments show the player (weapons::Strikes): his own hurt as a red
// flash round the picture's edge and a pointer towards each shooter, and his hits on the enemy as
// a mark at the crosshair, a kill as a larger red one.
struct Feedback {
  struct Threat {
    float angle = 0.0f;  // radians from straight ahead, clockwise on the picture (right +)
    float alpha = 0.0f;
  };
  float hurt = 0.0f;  // 0 .. 1: the edge flash
  std::vector<Threat> threats;
  float hit = 0.0f;   // 0 .. 1: the hit mark
  float kill = 0.0f;  // 0 .. 1: the kill mark

  static constexpr float kHurtSeconds = 0.5f;
  static constexpr float kThreatSeconds = 1.0f;
  static constexpr float kHitSeconds = 0.25f;
  static constexpr float kKillSeconds = 0.6f;
};

// Only while the game runs. The hero is whatever is tagged "Player": blows on it hurt, blows its
// shots deal to anything else are hits.
Feedback PlanFeedback(const engine::World& world, const std::optional<CameraView>& view);

// The flash along the edges, the pointers round the middle of the picture, the marks at `aim`
// (picture pixels, origin top left).
void PaintFeedback(const Feedback& feedback, glm::vec2 aim, const Letterbox& box, ImDrawList& list);

}  // namespace render
