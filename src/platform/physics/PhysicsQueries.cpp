/*
 * Answers ray casts, sphere casts and sphere overlaps by running Bullet's tests with callbacks
 * that turn raw results into hits on colliders. A cast is first checked and normalised by
 * MakeCast, then Bullet feeds CastHits, which filters by layer, trigger and ignored object and
 * keeps what its Keep mode asks for. Pending structure changes are synced before Bullet is asked,
 * so a query made between steps works on the current colliders. Bullet reports hits in no order of
 * distance, hence the sorting in the queries that return a list.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace physics {

namespace {

// A cast: where it starts, its unit direction and how far it goes. False for no direction.
struct Cast {
  glm::vec3 origin;
  glm::vec3 direction;
  float length;
};

bool MakeCast(glm::vec3 origin, glm::vec3 direction, float maxDistance, Cast& cast) {
  const float size = glm::length(direction);
  // Written as negated comparisons so that NaN fails too. A direction so long that its length
  // overflows to infinity is refused as well.
  if (!(size > 1e-8f) || !(maxDistance > 0.0f) || !std::isfinite(size)) return false;
  // An infinite maxDistance is cut to kMaxQueryDistance, which keeps the end point finite.
  // Direction (0, 0, 2) with maxDistance 10 becomes (0, 0, 1) and length 10: the direction's own
  // length never scales the reach.
  cast = {origin, direction / size, std::min(maxDistance, kMaxQueryDistance)};
  return true;
}

Hit MakeHit(ColliderEntry& entry, const Cast& cast, float fraction, glm::vec3 point,
            glm::vec3 normal) {
  Hit hit;
  hit.collider = engine::Ref<Collider>(entry.collider);
  hit.object = engine::ObjectRef(&entry.collider->Object());
  hit.point = point;
  // A zero normal is passed on as it is, since normalising it would give NaN.
  hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
  // The fraction runs from 0 to 1 over the cast, so 0.25 of a length of 10 is 2.5. For a sphere
  // this is how far its centre travelled, not how far off the touching point lies: a ball of
  // radius 1 meeting a wall 5 ahead head-on reports 4.
  hit.distance = fraction * cast.length;
  hit.isTrigger = entry.spec.trigger;
  return hit;
}

void SortByDistance(std::vector<Hit>& hits) {
  // Stable, so equally near hits stay in the order Bullet found them and the front agrees with the
  // tie rule of Keep::Nearest.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
}

// Compound children are told apart by the index Bullet reports for them.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}

const btCollisionObject* HitObject(const btCollisionWorld::LocalRayResult& result) {
  return result.m_collisionObject;
}
const btCollisionObject* HitObject(const btCollisionWorld::LocalConvexResult& result) {
  return result.m_hitCollisionObject;
}

// A ray reports how far along it hit; a sweep reports where the surfaces touch.
glm::vec3 HitPoint(const btCollisionWorld::LocalRayResult&, const Cast& cast, float fraction) {
  return cast.origin + cast.direction * (fraction * cast.length);
}
glm::vec3 HitPoint(const btCollisionWorld::LocalConvexResult& result, const Cast&, float) {
  // Despite its name, Bullet gives this point in world space for a sweep, so it needs no
  // transform.
  return ToGlm(result.m_hitPointLocal);
}

// The scene object a Bullet object stands for: a body's, or a lone collider's.
const engine::SceneObject& SceneObjectOf(const btCollisionObject& object) {
  // The user index tells which entry type the user pointer holds; it must be checked before the
  // cast, as the pointer itself carries no type.
  if (object.getUserIndex() == kRigidBody) {
    return static_cast<const BodyEntry*>(object.getUserPointer())->body->Object();
  }
  const auto* entry = static_cast<const ColliderEntry*>(object.getUserPointer());
  return entry->body ? entry->body->body->Object() : entry->collider->Object();
}

// What a cast keeps: every hit; only the nearest (the first found of equally near ones, as the
// front of the sorted list would be), which needs no list and so no allocation; or the first hit
// accepted, wherever along the cast it lies, after which the cast ends.
enum class Keep { All, Nearest, First };

// Every accepted hit of a ray (Bullet's ray callback) or a sweep (its convex callback). Objects
// that cannot give one (ignored, or a lone collider of another layer or a trigger not asked for)
// are turned away before Bullet works out where they meet the cast.
template <class Callback, class Result>
class CastHits : public Callback {
 public:
  CastHits(PhysicsWorld::Impl& impl, const Cast& cast, LayerMask mask, Triggers triggers,
           const engine::SceneObject* ignored, Keep keep = Keep::All)
      : impl_(impl),
        cast_(cast),
        mask_(mask),
        triggers_(triggers),
        ignored_(ignored),
        keep_(keep) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!Callback::needsCollision(proxy)) return false;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Anything on a body is compared by the body's object, so ignoring that object skips the whole
    // compound at once.
    if (ignored_ && &SceneObjectOf(object) == ignored_) return false;
    // A body's colliders may differ in layer and trigger flag, so the body passes here and
    // addSingleResult judges the child that was hit.
    if (object.getUserIndex() == kRigidBody) return true;
    return impl_.Accepts(*static_cast<const ColliderEntry*>(object.getUserPointer()), mask_,
                         triggers_);
  }

  btScalar addSingleResult(Result& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = HitObject(result);
    ColliderEntry* entry = impl_.ColliderOf(object, ChildIndexOf(result.m_localShapeInfo));
    if (entry && impl_.Accepts(*entry, mask_, triggers_)) {
      btVector3 normal = result.m_hitNormalLocal;
      // Bullet may give the normal in the object's own axes; the basis turns it into world axes
      // without moving it.
      if (!normalInWorldSpace) normal = object->getWorldTransform().getBasis() * normal;
      const float fraction = static_cast<float>(result.m_hitFraction);
      Hit hit = MakeHit(*entry, cast_, fraction, HitPoint(result, cast_, fraction), ToGlm(normal));
      if (keep_ == Keep::Nearest) {
        // The strict comparison keeps the first of two equally near hits. The closest fraction is
        // left alone, so farther hits still arrive and are dropped here.
        if (!nearest || hit.distance < nearest->distance) nearest = std::move(hit);
      } else {
        hits.push_back(std::move(hit));
        // Bullet examines nothing more once the closest fraction is 0.
        if (keep_ == Keep::First) this->m_closestHitFraction = 0.0f;
      }
    }
    // Returning the hit's own fraction would shorten the cast and hide what lies behind it, even
    // behind a collider that was just refused.
    return this->m_closestHitFraction;  // else unchanged: keep looking along the whole cast
  }

  std::vector<Hit> hits;
  std::optional<Hit> nearest;

 private:
  PhysicsWorld::Impl& impl_;
  Cast cast_;
  LayerMask mask_;
  Triggers triggers_;
  const engine::SceneObject* ignored_;
  Keep keep_;
};

using RayHits = CastHits<btCollisionWorld::RayResultCallback, btCollisionWorld::LocalRayResult>;
using SweepHits =
    CastHits<btCollisionWorld::ConvexResultCallback, btCollisionWorld::LocalConvexResult>;

// Collects the colliders touching a probe object, each listed once however many contact points
// Bullet reports for it. The return values carry nothing; the result is read from `found` after
// the test.
class Overlaps : public btCollisionWorld::ContactResultCallback {
 public:
  Overlaps(PhysicsWorld::Impl& impl, const btCollisionObject& probe, LayerMask mask,
           Triggers triggers)
      : impl_(impl), probe_(probe), mask_(mask), triggers_(triggers) {}

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                           int index0, const btCollisionObjectWrapper* wrap1, int,
                           int index1) override {
    // Bullet also reports pairs that are close but still apart; a positive distance is such a gap,
    // while 0 counts as touching.
    if (point.getDistance() > 0.0f) return 0;
    // The probe can come as either of the pair, and the child index must be taken from the same
    // side as the other object.
    const bool firstIsProbe = wrap0->getCollisionObject() == &probe_;
    const btCollisionObject* other =
        firstIsProbe ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    ColliderEntry* entry = impl_.ColliderOf(other, firstIsProbe ? index1 : index0);
    if (!entry || !impl_.Accepts(*entry, mask_, triggers_)) return 0;
    if (seen_.insert(entry).second) found.emplace_back(entry->collider);
    return 0;
  }

  std::vector<engine::Ref<Collider>> found;

 private:
  PhysicsWorld::Impl& impl_;
  const btCollisionObject& probe_;
  LayerMask mask_;
  Triggers triggers_;
  std::unordered_set<const ColliderEntry*> seen_;
};

}  // namespace

std::vector<Hit> PhysicsWorld::Impl::CastRay(glm::vec3 origin, glm::vec3 direction,
                                             float maxDistance, LayerMask mask, Triggers triggers,
                                             const engine::SceneObject* ignored, bool firstOnly) {
  Cast cast;
  if (!MakeCast(origin, direction, maxDistance, cast)) return {};
  // Must come before the callback runs, which looks up collider entries for the objects Bullet
  // holds.
  if (structureDirty) SyncStructure();
  RayHits hits(*this, cast, mask, triggers, ignored, firstOnly ? Keep::First : Keep::All);
  dynamics.rayTest(ToBt(origin), ToBt(origin + cast.direction * cast.length), hits);
  // A member of a local is not moved on return by itself; without std::move the list would be
  // copied.
  return std::move(hits.hits);
}

std::vector<Hit> PhysicsWorld::Impl::CastSphere(glm::vec3 origin, float radius, glm::vec3 direction,
                                                float maxDistance, LayerMask mask,
                                                Triggers triggers,
                                                const engine::SceneObject* ignored,
                                                bool firstOnly) {
  // A radius of 0, a negative one or NaN falls back to a ray, so such a sphere cast still gives
  // hits.
  if (!(radius > 0.0f)) {
    return CastRay(origin, direction, maxDistance, mask, triggers, ignored, firstOnly);
  }
  Cast cast;
  if (!MakeCast(origin, direction, maxDistance, cast)) return {};
  if (structureDirty) SyncStructure();
  btSphereShape ball(radius);
  SweepHits hits(*this, cast, mask, triggers, ignored, firstOnly ? Keep::First : Keep::All);
  // No rotation at either end: a ball looks the same from every side, so the sweep is a pure
  // translation.
  const btQuaternion none = btQuaternion::getIdentity();
  dynamics.convexSweepTest(&ball, btTransform(none, ToBt(origin)),
                           btTransform(none, ToBt(origin + cast.direction * cast.length)), hits);
  return std::move(hits.hits);
}

std::vector<Hit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                          LayerMask mask, Triggers triggers,
                                          const engine::SceneObject* ignored) {
  std::vector<Hit> hits =
      impl_->CastRay(origin, direction, maxDistance, mask, triggers, ignored, false);
  SortByDistance(hits);
  return hits;
}

std::optional<Hit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                         LayerMask mask, Triggers triggers,
                                         const engine::SceneObject* ignored) {
  Cast cast;
  if (!MakeCast(origin, direction, maxDistance, cast)) return std::nullopt;
  if (impl_->structureDirty) impl_->SyncStructure();
  // Keeps one hit in place of a list to sort, which spares the allocation that RaycastAll makes.
  RayHits hits(*impl_, cast, mask, triggers, ignored, Keep::Nearest);
  impl_->dynamics.rayTest(ToBt(origin), ToBt(origin + cast.direction * cast.length), hits);
  return std::move(hits.nearest);
}

std::vector<Hit> PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                             float maxDistance, LayerMask mask, Triggers triggers,
                                             const engine::SceneObject* ignored) {
  std::vector<Hit> hits =
      impl_->CastSphere(origin, radius, direction, maxDistance, mask, triggers, ignored, false);
  SortByDistance(hits);
  return hits;
}

std::optional<Hit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                            float maxDistance, LayerMask mask, Triggers triggers,
                                            const engine::SceneObject* ignored) {
  // Unlike Raycast this gathers and sorts every hit, then takes the front one.
  std::vector<Hit> hits =
      SphereCastAll(origin, radius, direction, maxDistance, mask, triggers, ignored);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

bool PhysicsWorld::SphereCastHits(glm::vec3 origin, float radius, glm::vec3 direction,
                                  float maxDistance, LayerMask mask, Triggers triggers,
                                  const engine::SceneObject* ignored) {
  // Stops at the first accepted hit, which need not be the nearest; that is enough for a yes or no
  // and needs no sorting.
  return !impl_->CastSphere(origin, radius, direction, maxDistance, mask, triggers, ignored, true)
              .empty();
}

std::vector<engine::Ref<Collider>> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius,
                                                               LayerMask mask, Triggers triggers) {
  // Here a negative radius finds nothing, whereas 0 is allowed and asks what lies at the point.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  if (impl_->structureDirty) impl_->SyncStructure();
  // Keeps the ball from shrinking to nothing: radius 0 is tested as 0.0001.
  btSphereShape ball(std::max(radius, 1e-4f));
  // The probe lives on the stack and is never added to the simulation; it and its shape need to
  // last just as long as the contactTest call.
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  Overlaps overlaps(*impl_, probe, mask, triggers);
  impl_->dynamics.contactTest(&probe, overlaps);
  return std::move(overlaps.found);
}

}  // namespace physics
