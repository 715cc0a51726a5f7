/*
 * Records recent blows in a fixed ring, with who struck and from where. A ShotScope marks the time
 * in which a shot deals its damage; the receivers call NoteStrike without knowing the attacker,
 * and Add fills it in from the open scope. Without a Strikes service, both do nothing.
 */
#include "platform/weapons/Strikes.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioSource.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace weapons {

void Strikes::ConfirmKillsBy(std::string tag, std::string clip) {
  confirmTag_ = std::move(tag);
  confirmClip_ = std::move(clip);
}

void Strikes::BeginShot(engine::SceneObject* attacker, glm::vec3 at) {
  shotBy_ = engine::ObjectRef(attacker);
  shotAt_ = at;
  inShot_ = true;
}

void Strikes::EndShot() {
  shotBy_ = {};
  inShot_ = false;
}

void Strikes::Add(engine::SceneObject& target, float share, bool killed, double now) {
  Strike& strike = ring_[next_];
  // Wraps to 0 after the last slot, so the oldest strike is overwritten; every field is therefore
  // set anew below.
  next_ = (next_ + 1) % kCapacity;
  strike.target = engine::ObjectRef(target);
  strike.attacker = inShot_ ? shotBy_ : engine::ObjectRef();
  engine::SceneObject* attacker = strike.attacker.Get();
  // Prefers the attacker's present position, then the shot's launch point, and outside a shot the
  // target's own position.
  strike.from = attacker ? attacker->GetTransform().Position()
                         : (inShot_ ? shotAt_ : target.GetTransform().Position());
  strike.byShot = inShot_;
  strike.share = share;
  strike.killed = killed;
  strike.at = now;
  if (killed && attacker && !confirmTag_.empty() && attacker->CompareTag(confirmTag_)) {
    audio::PlayClipFrom(*attacker, confirmClip_);
  }
}

void NoteStrike(engine::World& world, engine::SceneObject& target, float damage, float fullHealth,
                bool killed) {
  Strikes* strikes = world.Service<Strikes>();
  if (!strikes || damage <= 0.0f) return;
  // 30 damage against 100 health gives 0.3; 150 is capped at 1. Without a positive full health the
  // share is 1, which avoids dividing by zero.
  const float share = fullHealth > 0.0f ? std::min(damage / fullHealth, 1.0f) : 1.0f;
  strikes->Add(target, share, killed, world.Time().time);
}

ShotScope::ShotScope(engine::World& world, engine::SceneObject* attacker, glm::vec3 at)
    : strikes_(world.Service<Strikes>()) {
  if (strikes_) strikes_->BeginShot(attacker, at);
}

ShotScope::~ShotScope() {
  if (strikes_) strikes_->EndShot();
}

}  // namespace weapons
