#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/ObjectRef.h"

namespace engine {
class World;
}

namespace weapons {

// One blow a damage receiver took.
struct Strike {
  engine::ObjectRef target;    // the receiver's object
  engine::ObjectRef attacker;  // the fighter whose shot it was, when known
  glm::vec3 from{0.0f};        // where it came from: the attacker, else the shot
  bool byShot = false;         // dealt by a shot; else `from` is the target's own place
  float share = 0.0f;          // the damage as a part of the receiver's full health
  bool killed = false;
  double at = 0.0;  // scaled game time
};

// The blows of the weapons kit, for the front end's hit markers and hurt flashes: a fixed ring of
// the latest, so heavy fire allocates nothing. A world that provides one
// (World::Provide<Strikes>) hears of every blow a damage receiver takes; the shot being resolved
// names its fighter, so each blow knows where it came from.
class Strikes {
 public:
  static constexpr size_t kCapacity = 64;

  // A kill dealt by a fighter tagged `tag` plays `clip` from him: the player hears his kills.
  void ConfirmKillsBy(std::string tag, std::string clip);
  // While a shot deals its damage: its fighter (may be null) and where it was.
  void BeginShot(engine::SceneObject* attacker, glm::vec3 at);
  void EndShot();
  void Add(engine::SceneObject& target, float share, bool killed, double now);

  // Each blow since `since`, oldest first; its target may be gone since (a kill).
  template <class Visit>
  void ForEachSince(double since, Visit&& visit) const {
    for (size_t i = 0; i < kCapacity; ++i) {
      const Strike& strike = ring_[(next_ + i) % kCapacity];
      if (strike.share > 0.0f && strike.at > since) visit(strike);
    }
  }

 private:
  std::array<Strike, kCapacity> ring_{};
  size_t next_ = 0;
  engine::ObjectRef shotBy_;
  glm::vec3 shotAt_{0.0f};
  bool inShot_ = false;
  std::string confirmTag_;
  std::string confirmClip_;
};

// Tells the strikes `world` provides of a blow on `target`; nothing when it provides none.
void NoteStrike(engine::World& world, engine::SceneObject& target, float damage, float fullHealth,
                bool killed);

// A shot dealing its damage, told to the strikes of its world for as long as it lives.
class ShotScope {
 public:
  ShotScope(engine::World& world, engine::SceneObject* attacker, glm::vec3 at);
  ~ShotScope();
  ShotScope(const ShotScope&) = delete;
  ShotScope& operator=(const ShotScope&) = delete;

 private:
  Strikes* strikes_;
};

}  // namespace weapons
