/*
 * Stores short-lived flashes in a fixed ring and offers ShowBurst as the way in for code that
 * holds only a world. Each burst takes its life from its kind when added, so readers need just the
 * current time to tell whether it still shows.
 */
#include "platform/weapons/Bursts.h"

#include "platform/engine/World.h"

namespace weapons {

float Bursts::LifeOf(BurstKind kind) {
  switch (kind) {
    case BurstKind::MuzzleFlash:
      return kMuzzleFlashLife;
    case BurstKind::Spark:
      return kSparkLife;
    case BurstKind::Explosion:
      return kExplosionLife;
  }
  return kSparkLife;
}

void Bursts::Add(BurstKind kind, glm::vec3 position, glm::vec3 direction, float size, double now) {
  ring_[next_] = {kind, position, direction, size, now, LifeOf(kind)};
  next_ = (next_ + 1) % kCapacity;
}

void ShowBurst(engine::World& world, BurstKind kind, glm::vec3 position, glm::vec3 direction,
               float size) {
  if (Bursts* bursts = world.Service<Bursts>()) {
    bursts->Add(kind, position, direction, size, world.Time().time);
  }
}

}  // namespace weapons
