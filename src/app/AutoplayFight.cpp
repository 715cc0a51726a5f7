#include "app/AutoplayFight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/ControlsShown.h"
#include "core/GameManager.h"
#include "core/GameModes.h"
#include "hero/BikeRide.h"
#include "hero/HeroMotionManager.h"
#include "level/HealthPickup.h"
#include "level/WaterCollision.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace app {

namespace {

// How the bot fights in each mode. The enemies' guns reach about 30 on land, so it keeps out of
// their reach and lets the hero's seeking shots do the work; in the air the drones do not fire
// back; on the water the gunboats' guns reach 45, and the hero fights them from beyond.
struct Tactics {
  float keepAwayMin = 0.0f;
  float keepAwayMax = 0.0f;
  float fireReach = 0.0f;  // the hero's guns lock on within about 80 (120 in flight)
};

Tactics TacticsOf(int mode) {
  switch (mode) {
    case game::kLandMode:
      return {30.0f, 36.0f, 70.0f};
    case game::kAirMode:
      return {8.0f, 14.0f, 100.0f};
    default:
      return {50.0f, 58.0f, 78.0f};
  }
}

constexpr float kAimedDegrees = 10.0f;     // fire when the enemy is this close to straight ahead
constexpr float kTurnFullDegrees = 20.0f;  // a full drag turns at this much error or more
constexpr float kWalkDegrees = 50.0f;      // walk on while turning less than this far
constexpr float kLowHealth = 0.5f;         // go for a pickup below this share of full health
constexpr float kPickupReach = 80.0f;      // pickups further away are not worth the walk
constexpr float kLookAhead = 1.6f;         // the step the water is checked for
constexpr float kTurnRoom = 30.0f;         // in flight, the room a turn onto a target takes
constexpr float kNudge = 0.1f;             // the stick's deflection that only turns the hero
// On land the hero rides the motorbike to a target further than kRideBeyond and gets off to
// fight once within kWalkWithin: the bike is quick, the hero's aim on foot surer.
constexpr float kRideBeyond = 60.0f;
constexpr float kWalkWithin = 45.0f;

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

// Degrees from `forward` to `to` about world up, positive to the right.
float TurnDegrees(glm::vec2 forward, glm::vec2 right, glm::vec2 to) {
  return glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, forward)));
}

float HealthOf(const engine::SceneObject& object) {
  if (const auto* ground = object.Get<weapons::GroundDamageReceiver>()) return ground->HP;
  if (const auto* flight = object.Get<weapons::FlightDamageReceiver>())
    return static_cast<float>(flight->HP);
  return 1.0f;
}

bool InWater(const std::vector<engine::Ref<game::WaterCollision>>& waters, glm::vec3 point) {
  bool wet = false;
  for (const engine::Ref<game::WaterCollision>& water : waters) {
    if (!water || !water->Object().ActiveInHierarchy()) continue;
    const engine::SceneObject& object = water->Object();
    const glm::vec3 local = object.GetTransform().InverseTransformPoint(point);
    for (const auto& behaviour : object.Behaviours()) {
      const auto* box = dynamic_cast<const physics::BoxCollider*>(behaviour.get());
      if (!box || !box->Enabled()) continue;
      const glm::vec3 off = glm::abs(local - box->center);
      wet = wet || glm::all(glm::lessThanEqual(off, box->size * 0.5f));
    }
  }
  return wet;
}

// The straight way from `from` to `to` stays out of the water.
bool DryWay(const std::vector<engine::Ref<game::WaterCollision>>& waters, glm::vec3 from,
            glm::vec3 to) {
  const float length = glm::length(Flat(to - from));
  const int steps = std::max(1, static_cast<int>(length / kLookAhead));
  for (int i = 1; i <= steps; ++i) {
    glm::vec3 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    at.y = from.y + 0.2f;
    if (InWater(waters, at)) return false;
  }
  return true;
}

// What the drag turns: the orbit camera of a hero that walks relative to it, else the hero.
const engine::Transform& ViewOf(const engine::SceneObject& hero) {
  const auto* motion = hero.Get<game::HeroMotionManager>();
  const engine::SceneObject* camera = motion ? motion->playerCamera.Get() : nullptr;
  return camera ? camera->GetTransform() : hero.GetTransform();
}

// The stick's deflection that sends the hero along `to`, in the view's frame.
glm::vec2 StickTowards(const engine::Transform& view, glm::vec2 to) {
  const glm::vec2 forward = glm::normalize(Flat(view.Forward()));
  const glm::vec2 right{forward.y, -forward.x};
  return glm::normalize(glm::vec2(glm::dot(to, right), glm::dot(to, forward)));
}

}  // namespace

void AutoplayFight::Reset() {
  target_ = {};
  fullHealth_ = 0.0f;
  flyPressed_ = false;
  switchPressed_ = false;
}

float AutoplayFight::HealthShare(const engine::SceneObject& hero) {
  const float health = HealthOf(hero);
  fullHealth_ = std::max(fullHealth_, health);
  return fullHealth_ > 0.0f ? health / fullHealth_ : 1.0f;
}

engine::SceneObject* AutoplayFight::PickTarget(engine::World& world, glm::vec3 hero) {
  // Enemies far above the hero are out of the guns' cone: they count only when nothing else is
  // left. The current target is kept unless another is much nearer, so the aim does not dither.
  auto cost = [&](const engine::SceneObject& enemy) {
    const glm::vec3 to = enemy.GetTransform().Position() - hero;
    const float across = glm::length(Flat(to));
    return across + 3.0f * std::max(0.0f, std::abs(to.y) - 0.5f * across);
  };
  engine::SceneObject* current = target_.Get();
  if (current && (!current->ActiveInHierarchy() || HealthOf(*current) <= 0.0f)) current = nullptr;
  engine::SceneObject* best = nullptr;
  float bestCost = 0.0f;
  world.ForEachWithTag("Enemy", [&](engine::SceneObject& enemy) {
    if (HealthOf(enemy) <= 0.0f) return;
    const float c = cost(enemy);
    if (!best || c < bestCost) {
      best = &enemy;
      bestCost = c;
    }
  });
  if (current && best && cost(*current) <= bestCost * 1.3f) best = current;
  if (best != target_.Get()) {
    target_ = engine::ObjectRef(best);
    const Tactics tactics = TacticsOf(game::GameManager::Instance().Mode);
    keepAway_ = random_.Range(tactics.keepAwayMin, tactics.keepAwayMax);
  }
  return best;
}

const engine::SceneObject* AutoplayFight::ReachablePickup(engine::World& world,
                                                          glm::vec3 hero) const {
  const engine::SceneObject* nearest = nullptr;
  float nearestDistance = kPickupReach;
  for (const game::HealthPickup* pickup : world.FindBehaviours<game::HealthPickup>()) {
    const glm::vec3 at = pickup->Object().GetTransform().Position();
    const float distance = glm::length(Flat(at - hero));
    if (distance < nearestDistance && DryWay(waters_, hero, at)) {
      nearest = &pickup->Object();
      nearestDistance = distance;
    }
  }
  return nearest;
}

void AutoplayFight::KnowWaters(const engine::World& world) {
  if (watersKnown_ && watersOfLoad_ == world.SceneLoads()) return;
  waters_.clear();
  for (game::WaterCollision* water : world.FindBehaviours<game::WaterCollision>()) {
    waters_.emplace_back(water);
  }
  watersOfLoad_ = world.SceneLoads();
  watersKnown_ = true;
}

Thumbs AutoplayFight::Step(engine::World& world) {
  engine::SceneObject* hero = world.FindWithTag("Player");
  if (!hero) return {};
  KnowWaters(world);
  // The fly prompt: a press is a button going down, so it is let go again in the next frame.
  if (const engine::SceneObject* fly = world.Find("HUD/Fly"); fly || flyPressed_) {
    flyPressed_ = !flyPressed_;
    if (flyPressed_) return {.held = {"Fly"}};
    return {};
  }
  const glm::vec3 at = hero->GetTransform().Position();
  if (HealthShare(*hero) < kLowHealth) {
    if (const engine::SceneObject* pickup = ReachablePickup(world, at)) {
      return Steer(*hero, {pickup->GetTransform().Position(), 0.0f, false});
    }
  }
  const engine::SceneObject* target = PickTarget(world, at);
  if (!target) return {};
  if (SwitchesCharacter(*hero, glm::length(Flat(target->GetTransform().Position() - at)))) {
    return {.held = {"Switch"}};
  }
  return Steer(*hero, {target->GetTransform().Position(), keepAway_, true});
}

// A press is a button going down, so the frame after one lets go.
bool AutoplayFight::SwitchesCharacter(const engine::SceneObject& hero, float distance) {
  if (switchPressed_) {
    switchPressed_ = false;
    return false;
  }
  const bool riding = hero.Get<game::BikeRide>() != nullptr;
  if (riding ? distance >= kWalkWithin : distance <= kRideBeyond) return false;
  const std::vector<std::string> unused = UnusedOnScreenButtons();
  switchPressed_ = std::find(unused.begin(), unused.end(), "Switch") == unused.end();
  return switchPressed_;
}

Thumbs AutoplayFight::Steer(const engine::SceneObject& hero, const Goal& goal) const {
  const engine::Transform& transform = hero.GetTransform();
  const engine::Transform& view = ViewOf(hero);
  const bool turnsWithView = &view == &transform;
  const glm::vec3 at = transform.Position();
  const glm::vec2 to = Flat(goal.position - at);
  const float distance = glm::length(to);
  const float turn = TurnDegrees(Flat(transform.Forward()), Flat(transform.Right()), to);
  const float viewTurn = TurnDegrees(Flat(view.Forward()), Flat(view.Right()), to);
  Thumbs thumbs;
  thumbs.look = std::clamp(viewTurn / kTurnFullDegrees, -1.0f, 1.0f);
  // In flight the hero goes where the view looks, climbing and diving with it. Too close to
  // come round onto a target, it flies on to make room for the turn.
  const bool flying = !turnsWithView && game::GameManager::Instance().isFly;
  if (flying && distance < kTurnRoom && std::abs(viewTurn) > kWalkDegrees) thumbs.look = 0.0f;
  if (flying) {
    const glm::vec3 toGoal = goal.position - view.Position();
    const float wanted = glm::degrees(std::atan2(toGoal.y, glm::length(Flat(toGoal))));
    const glm::vec3 ahead = view.Forward();
    const float looking = glm::degrees(std::atan2(ahead.y, glm::length(Flat(ahead))));
    thumbs.lookUp = std::clamp((wanted - looking) / kTurnFullDegrees, -1.0f, 1.0f);
  }
  if (distance > goal.keepAway && std::abs(viewTurn) < kWalkDegrees) {
    const glm::vec2 ahead = glm::normalize(to) * kLookAhead;
    if (!InWater(waters_, at + glm::vec3(ahead.x, 0.2f, ahead.y))) {
      thumbs.stick = turnsWithView ? glm::vec2(0.0f, 1.0f) : StickTowards(view, to);
    }
  } else if (!turnsWithView && distance > 0.0f && std::abs(turn) >= kAimedDegrees) {
    // A hero that turns only while it walks is nudged round to face the enemy.
    thumbs.stick = StickTowards(view, to) * kNudge;
  }
  const Tactics tactics = TacticsOf(game::GameManager::Instance().Mode);
  // The water hero tips his gun up while he moves: he fires standing.
  const bool gunTipped = game::GameManager::Instance().isWaterHero && !turnsWithView &&
                         thumbs.stick != glm::vec2(0.0f);
  if (goal.enemy && !gunTipped && std::abs(turn) < kAimedDegrees &&
      glm::length(goal.position - at) < tactics.fireReach) {
    thumbs.held.push_back("Fire1");
  }
  return thumbs;
}

}  // namespace app
