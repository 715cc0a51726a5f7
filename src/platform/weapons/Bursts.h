#pragma once

#include <array>
#include <cstddef>

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace weapons {

// What a short-lived flash shows.
enum class BurstKind { MuzzleFlash, Spark, Explosion };

struct Burst {
  BurstKind kind = BurstKind::Spark;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit: the shot's way out of a muzzle, back off a hit
  float size = 1.0f;                      // m: a blast's reach, a flash's length
  double start = 0.0;                     // scaled game time it began
  float life = 0.0f;                      // s
};

// The flashes of the weapons kit, for the front end to draw: a fixed ring of the latest bursts, so
// a frame of heavy fire allocates nothing and the oldest give way first. Times are scaled game
// time: a paused game holds its flashes. A world that provides one (World::Provide<Bursts>) hears
// of every shot fired, every hit and every blast and death.
class Bursts {
 public:
  static constexpr size_t kCapacity = 96;
  static constexpr float kMuzzleFlashLife = 0.06f;  // s
  static constexpr float kSparkLife = 0.25f;
  static constexpr float kExplosionLife = 0.8f;

  static float LifeOf(BurstKind kind);

  void Add(BurstKind kind, glm::vec3 position, glm::vec3 direction, float size, double now);
  // Each burst still showing at `now`, with how far through its life it is (0 to 1).
  template <class Visit>
  void ForEachLive(double now, Visit&& visit) const {
    for (const Burst& burst : ring_) {
      const double age = now - burst.start;
      if (burst.life > 0.0f && age >= 0.0 && age < burst.life) {
        visit(burst, static_cast<float>(age / burst.life));
      }
    }
  }

 private:
  std::array<Burst, kCapacity> ring_{};
  size_t next_ = 0;
};

// Adds to the bursts `world` provides, at its game time; nothing when it provides none.
void ShowBurst(engine::World& world, BurstKind kind, glm::vec3 position, glm::vec3 direction,
               float size);

}  // namespace weapons
