#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace render {

// A soft dark disc on what lies under a fighter or a vehicle.
struct ShadowSpot {
  glm::vec3 centre{0.0f};  // on the surface below
  float radius = 1.0f;     // m
  float strength = 1.0f;   // 1 on the ground, fading to 0 as the object rises
  bool onWater = false;    // on a rolling surface: the disc rides its waves
};

// Every active object with a damage receiver or tagged "Player" or "Enemy" casts one, on the
// first solid collider below it that is not its own, or on a surface at one of `waterLevels` (the
// sea has no solid top) when that is higher. An object with nothing under it within kReach casts
// none. The disc is as wide as the object's drawn parts.
std::vector<ShadowSpot> CollectShadowSpots(const engine::World& world,
                                           const std::vector<float>& waterLevels);

inline constexpr float kShadowReach = 40.0f;  // m of height over which a shadow fades out

}  // namespace render
