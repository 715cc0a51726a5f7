/*
 * Mirrors the scene's registered colliders and bodies into a Bullet world, advances that world and
 * carries the result back to the scene. Registering only files an entry; SyncStructure later
 * builds shapes and Bullet objects from it, and SyncPoses then copies scene poses into them. Step
 * runs both, hands velocities and forces over in PushState, lets Bullet advance, writes dynamic
 * bodies back and calls the enter hooks last, when the scene already shows the new poses. Each
 * entry keeps the values it was last built or placed with, and later syncs compare against them to
 * find what changed. Dropped entries stay allocated but marked until the next SyncStructure frees
 * them.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/World.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace physics {

namespace {

Pose ReadPose(const engine::SceneObject& object) {
  const engine::Transform& t = object.GetTransform();
  return {t.Position(), t.Rotation(), t.LossyScale()};
}

// Where a collider's shape sits in the world: its object's pose moved by the scaled centre.
btTransform ShapeTransform(const Pose& pose, const ShapeSpec& spec) {
  // The centre is scaled first, then turned, then moved: centre (0, 1, 0) on an object at (5, 0,
  // 0) with scale 2 and no rotation lands at (5, 2, 0).
  return ToBt(pose.position + pose.rotation * (spec.center * pose.scale), pose.rotation);
}

float MaxAbs(float a, float b) {
  return std::max(std::abs(a), std::abs(b));
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSpec& spec, glm::vec3 scale) {
  constexpr float kTiny = 1e-3f;
  // A mirrored (negative) scale gives the same shape as a positive one, since Bullet needs
  // positive dimensions; kTiny likewise keeps a flat or zero-sized shape from having no extent.
  const glm::vec3 s = glm::abs(scale);
  switch (spec.kind) {
    case ShapeKind::Box: {
      // Bullet takes half extents: size (1, 2, 1) at scale (2, 1, 1) becomes (1, 1, 0.5).
      const glm::vec3 half = glm::max(glm::abs(spec.size) * s * 0.5f, glm::vec3(kTiny));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; a thin box needs a thin margin.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ShapeKind::Sphere:
      // A ball stays a ball under uneven scale, so the largest axis decides: radius 0.5 at scale
      // (1, 3, 2) gives 1.5.
      return std::make_unique<btSphereShape>(
          std::max(std::abs(spec.radius) * std::max({s.x, s.y, s.z}), kTiny));
    case ShapeKind::Capsule: {
      const int axis = static_cast<int>(spec.direction);
      // The radius follows the larger of the two scales across the axis and the length follows the
      // scale along it. An upright capsule of radius 0.5 and height 4 at scale (1, 2, 3) gets
      // radius 1.5 and length 8.
      const float across = axis == 0   ? MaxAbs(s.y, s.z)
                           : axis == 1 ? MaxAbs(s.x, s.z)
                                       : MaxAbs(s.x, s.y);
      const float radius = std::max(std::abs(spec.radius) * across, kTiny);
      const float length = std::abs(spec.height) * s[axis];
      // The height includes both round ends, while Bullet wants only the straight part: length 8
      // with radius 1.5 leaves 5. A capsule shorter than its two ends becomes a ball.
      const float cylinder = std::max(0.0f, length - 2.0f * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
  }
  return nullptr;
}

// Packs slot index and generation into one number, index in the high half, so a later collider in
// the same slot with another generation has a different key and does not inherit the touches of
// the earlier one.
uint64_t KeyOf(const ColliderEntry& entry) {
  const engine::SlotId id = entry.collider->Id();
  return (uint64_t{id.index} << 32) | id.generation;
}

// Snapshot of the live behaviours, since a hook may add or destroy some.
template <class Hook>
void NotifyObject(engine::SceneObject& object, Hook hook) {
  std::vector<engine::BehaviourHandle> handles;
  for (const auto& b : object.Behaviours()) handles.emplace_back(b.get());
  for (const engine::BehaviourHandle& h : handles) {
    // Each handle is resolved just before its call, so a behaviour that an earlier hook destroyed
    // or disabled is skipped; one added by a hook is not in the snapshot and is not told.
    engine::Behaviour* b = h.Get();
    if (b && b->ActiveAndEnabled()) hook(*b);
  }
}

}  // namespace

// --- Pair rules ------------------------------------------------------------------------------

namespace {

// What the pair rules need to know about one Bullet object; without a body it counts as static.
struct PairInfo {
  const BodyEntry* body = nullptr;
  Motion motion = Motion::Static;
  bool trigger = false;
};

PairInfo InfoOf(const btCollisionObject* object) {
  PairInfo info;
  // The user index must be read first, as it tells which entry type the user pointer holds. A
  // rigid body is never a trigger here, because SyncStructure keeps triggers out of the compounds.
  if (object->getUserIndex() == kRigidBody) {
    info.body = static_cast<const BodyEntry*>(object->getUserPointer());
  } else {
    const auto* entry = static_cast<const ColliderEntry*>(object->getUserPointer());
    info.body = entry->body;
    info.trigger = entry->spec.trigger;
  }
  // Uses the kinematic setting the rigid body was built with, not the Body's current one, so the
  // answer matches what Bullet holds until the rebuild.
  if (info.body) info.motion = info.body->builtKinematic ? Motion::Kinematic : Motion::Dynamic;
  return info;
}

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                               btBroadphaseProxy* proxy1) const override {
    const PairInfo a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PairInfo b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Tested before the motions: a trigger riding on a dynamic body would otherwise pair with that
    // same body.
    if (a.body && a.body == b.body) return false;
    if (a.motion == Motion::Dynamic || b.motion == Motion::Dynamic) return true;
    if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
    // Here neither side is dynamic and at least one is kinematic. A kinematic platform and a
    // static wall give false; the same platform and a static trigger give true.
    return a.trigger || b.trigger;
  }
};

}  // namespace

// --- Impl ------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(engine::World& w) : world(w), pairFilter(std::make_unique<PairFilter>()) {
  // With a callback set, Bullet asks it instead of comparing filter groups and masks, which is why
  // the objects below are added with AllFilter on both sides.
  dynamics.getPairCache()->setOverlapFilterCallback(pairFilter.get());
  dynamics.setGravity(ToBt(gravity));
  // Static colliders are moved by hand (SyncPoses); Bullet need not look at them every step.
  dynamics.setForceUpdateAllAabbs(false);
}

// Members are destroyed in reverse order, so the entries and their Bullet objects go before
// `dynamics`. They are taken out of it here, or its own destructor would walk pointers to freed
// objects.
PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies) DetachBody(*b);
  for (auto& c : colliders) DetachOwn(*c);
}

ColliderEntry* PhysicsWorld::Impl::Find(const Collider& c) {
  auto it = colliderIndex.find(&c);
  return it == colliderIndex.end() ? nullptr : it->second;
}

BodyEntry* PhysicsWorld::Impl::Find(const Body& b) {
  auto it = bodyIndex.find(&b);
  return it == bodyIndex.end() ? nullptr : it->second;
}

// Walks from the collider's own object up through its parents and returns the nearest registered
// body, or null. A body that is not registered is passed over, so the search goes on above it.
BodyEntry* PhysicsWorld::Impl::OwnerOf(const Collider& c) {
  if (bodyIndex.empty()) return nullptr;
  for (const engine::SceneObject* o = &c.Object(); o; o = o->Parent()) {
    if (!bodyHolders.contains(o)) continue;
    for (const auto& b : o->Behaviours()) {
      if (auto it = bodyIndex.find(b.get()); it != bodyIndex.end()) return it->second;
    }
  }
  return nullptr;
}

ColliderEntry* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object,
                                              int childIndex) const {
  if (object->getUserIndex() != kRigidBody)
    return static_cast<ColliderEntry*>(object->getUserPointer());
  const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
  // Empty after DropBody, which clears the children; callers must expect null.
  if (body->children.empty()) return nullptr;
  // Bullet gives -1 as the index when the shape is no compound, as with a body that carries its
  // single child's shape directly; child 0 is then the right one.
  if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) childIndex = 0;
  return body->children[static_cast<size_t>(childIndex)];
}

bool PhysicsWorld::Impl::Accepts(const ColliderEntry& entry, LayerMask mask,
                                 Triggers triggers) const {
  // Must come first: the entry outlives its collider until the next sync, so `entry.collider` may
  // no longer point at anything.
  if (entry.removed) return false;
  if ((mask & LayerBit(entry.collider->Object().Layer())) == 0) return false;
  return triggers == Triggers::Hit || !entry.spec.trigger;
}

// Records the spec and scale that SyncStructure compares later. Assigning the shape frees the old
// one, so whatever uses it must be out of the Bullet world before this is called.
void PhysicsWorld::Impl::BuildShape(ColliderEntry& entry, glm::vec3 scale) {
  entry.spec = entry.collider->Spec();
  entry.builtScale = scale;
  entry.shape = MakeShape(entry.spec, scale);
}

// Needs the shape built and `entry.body` already set, since the body decides between a kinematic
// and a static object.
void PhysicsWorld::Impl::AttachOwn(ColliderEntry& entry) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(entry.shape.get());
  int flags = object->getCollisionFlags();
  // Bullet still reports contacts for a trigger but does not push anything apart.
  if (entry.spec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (entry.body) {
    // Rides on a body: Bullet refreshes its bounds every step.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // Bullet skips pairs in which both objects are inactive, and it refreshes the bounds of active
    // ones only. A sleeping static collider is therefore met by moving objects at no cost of its
    // own per step.
    object->setActivationState(ISLAND_SLEEPING);
  }
  object->setCollisionFlags(flags);
  // Pointer and index must be set before the object is added, because adding it can already call
  // the pair filter, which reads both through InfoOf.
  object->setUserPointer(&entry);
  object->setUserIndex(kOwnCollider);
  entry.pose = ReadPose(entry.collider->Object());
  object->setWorldTransform(ShapeTransform(entry.pose, entry.spec));
  dynamics.addCollisionObject(object.get(), btBroadphaseProxy::AllFilter,
                              btBroadphaseProxy::AllFilter);
  entry.own = std::move(object);
}

void PhysicsWorld::Impl::DetachOwn(ColliderEntry& entry) {
  if (!entry.own) return;
  dynamics.removeCollisionObject(entry.own.get());
  entry.own.reset();
}

// Only takes the rigid body out of the world and keeps the object; calling it again, or without a
// rigid body, does nothing.
void PhysicsWorld::Impl::DetachBody(BodyEntry& body) {
  if (body.rigid && body.rigid->isInWorld()) dynamics.removeRigidBody(body.rigid.get());
}

namespace {

// A compound child's place relative to its body's object.
btTransform ChildLocal(const BodyEntry& body, const ColliderEntry& child) {
  const Pose bodyPose = ReadPose(body.body->Object());
  const Pose childPose = ReadPose(child.collider->Object());
  const glm::quat inverse = glm::inverse(bodyPose.rotation);
  const glm::vec3 world =
      childPose.position + childPose.rotation * (child.spec.center * childPose.scale);
  // Undoes the body's rotation and position: a body at (5, 0, 0) turned 90 degrees about Y with a
  // child centre at (5, 0, 1) gives a local offset of (-1, 0, 0).
  return ToBt(inverse * (world - bodyPose.position), inverse * childPose.rotation);
}

}  // namespace

// Makes the compound and the rigid body anew from the current children and settings. The new rigid
// body starts at rest, but no motion is lost: PushState gives it the Body's velocity before the
// next simulation step.
void PhysicsWorld::Impl::RebuildBody(BodyEntry& entry) {
  DetachBody(entry);
  entry.rigid.reset();
  Body& body = *entry.body;
  entry.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(entry.children.size()));
  for (size_t i = 0; i < entry.children.size(); ++i) {
    ColliderEntry& child = *entry.children[i];
    // The index must equal the position in `children`, as ColliderOf turns Bullet's child index
    // back into an entry through that list.
    child.childIndex = static_cast<int>(i);
    child.childLocal = ChildLocal(entry, child);
    entry.compound->addChildShape(child.childLocal, child.shape.get());
  }
  // Keeps the mass as given, not as raised below; otherwise a mass of 0 would differ from the
  // built one at each sync and force a rebuild, and log the error, every time.
  entry.builtMass = body.mass;
  entry.builtKinematic = body.isKinematic;
  entry.builtFreeze = body.freezeRotation;
  entry.pose = ReadPose(body.Object());
  entry.dirty = false;
  if (!body.isKinematic && body.mass <= 0.0f) {
    world.LogError("the Body on '" + body.Object().Name() + "' has a mass of " +
                   std::to_string(body.mass) + " kg; it moves as if it weighed " +
                   std::to_string(kMinMass) + " kg");
  }
  // A body without solid colliders moves on its own (see PushState); Bullet needs a shape.
  if (entry.children.empty()) return;

  // Bullet sweeps only convex bodies against tunnelling: one centred shape is used as it is.
  const btTransform& firstLocal = entry.children.front()->childLocal;
  // Offsets up to a micrometre count as centred. The absolute value is taken because a quaternion
  // and its negative are the same rotation; the limit on W allows about 0.16 degrees.
  entry.usesCompound = entry.children.size() > 1 || firstLocal.getOrigin().length2() > 1e-12f ||
                       std::abs(firstLocal.getRotation().getW()) < 1.0f - 1e-6f;
  btCollisionShape* shape =
      entry.usesCompound ? entry.compound.get() : entry.children.front()->shape.get();
  // Bullet takes zero mass for immovable, which suits a kinematic body; a dynamic one is raised to
  // kMinMass so that it still moves.
  const btScalar mass = body.isKinematic ? 0.0f : std::max(body.mass, kMinMass);
  btVector3 inertia(0, 0, 0);
  if (!body.isKinematic) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = ToBt(entry.pose.position, entry.pose.rotation);
  entry.rigid = std::make_unique<btRigidBody>(info);
  btRigidBody& rigid = *entry.rigid;
  if (body.isKinematic)
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // The body never falls asleep, so velocities and forces set by PushState always take effect.
  rigid.setActivationState(DISABLE_DEACTIVATION);
  // Keeps Bullet from setting the world's gravity when the body is added; PushState sets it per
  // body according to `useGravity`.
  rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (body.freezeRotation) rigid.setAngularFactor(0.0f);
  // Fast small bodies (shots, debris) sweep instead of jumping through thin walls.
  btVector3 low, high;
  shape->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 extent = high - low;
  const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
  // For a smallest extent of 0.2 m, sweeping begins once a step moves the body more than 0.1 m,
  // with a ball of radius 0.08 m that fits inside the shape.
  rigid.setCcdMotionThreshold(smallest * 0.5f);
  rigid.setCcdSweptSphereRadius(smallest * 0.4f);
  rigid.setUserPointer(&entry);
  rigid.setUserIndex(kRigidBody);
  dynamics.addRigidBody(&rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

// Brings entries and Bullet objects in line with the registered behaviours: drops the vanished,
// rebuilds changed colliders, then rebuilds the bodies these touched, and frees removed entries
// last.
void PhysicsWorld::Impl::SyncStructure() {
  // Entries whose behaviour vanished without its hooks (only while a world is torn down);
  // bodies first, so no collider's leaving rebuilds a body that is gone.
  for (auto& b : bodies) {
    if (!b->removed && !b->handle.Get()) DropBody(*b);
  }
  for (auto& c : colliders) {
    if (!c->removed && !c->handle.Get()) DropCollider(*c);
  }

  for (auto& c : colliders) {
    if (c->removed) continue;
    ColliderEntry& entry = *c;
    BodyEntry* owner = OwnerOf(*entry.collider);
    const glm::vec3 scale = entry.collider->GetTransform().LossyScale();
    // Besides a first build, this catches a changed spec, a new scale and a collider that moved
    // under another body or whose body came or went.
    if (!entry.shape || owner != entry.body || entry.collider->Spec() != entry.spec ||
        scale != entry.builtScale) {
      DetachOwn(entry);
      if (entry.body) {
        // The body's compound still points at the old shape: out of the world until rebuilt.
        DetachBody(*entry.body);
        std::erase(entry.body->children, &entry);
        entry.body->dirty = true;
      }
      BuildShape(entry, scale);
      entry.body = owner;
      entry.childIndex = -1;
      // Only solid colliders join the compound. A trigger keeps its own object, since the
      // no-response flag applies to a whole Bullet object.
      if (owner && !entry.spec.trigger) {
        owner->children.push_back(&entry);
        owner->dirty = true;
      }
    }
    // Outside the rebuild above on purpose: DropBody can leave a collider with a valid shape, no
    // body and no object, and it gets one here.
    if ((!entry.body || entry.spec.trigger) && !entry.own) AttachOwn(entry);
  }

  // Runs after the colliders, because RebuildBody needs the final child lists and freshly built
  // shapes.
  for (auto& b : bodies) {
    if (b->removed) continue;
    const Body& body = *b->body;
    if (body.mass != b->builtMass || body.isKinematic != b->builtKinematic ||
        body.freezeRotation != b->builtFreeze) {
      b->dirty = true;
    }
    if (b->dirty) RebuildBody(*b);
  }

  // Nothing is erased earlier, so the loops above can drop entries while walking these lists.
  // Erasing keeps the order of the rest.
  std::erase_if(colliders, [](const auto& c) { return c->removed; });
  std::erase_if(bodies, [](const auto& b) { return b->removed; });
  structureDirty = false;
}

// Expects SyncStructure to have cleared out removed entries, as it reads the behaviour behind each
// body without checking.
void PhysicsWorld::Impl::SyncPoses() {
  for (auto& c : colliders) {
    if (!c->own || c->body) continue;  // riders are placed with their body below
    const Pose pose = ReadPose(c->collider->Object());
    if (pose == c->pose) continue;
    c->pose = pose;
    c->own->setWorldTransform(ShapeTransform(pose, c->spec));
    // The constructor turned off the refresh of inactive objects, so a moved static collider would
    // keep its old bounds without this.
    dynamics.updateSingleAabb(c->own.get());
  }
  for (auto& b : bodies) {
    const Pose pose = ReadPose(b->body->Object());
    // Unequal only if code moved the object since WriteBack; otherwise Bullet's own transform is
    // left as it is, free of the rounding a trip through the scene would add.
    if (b->rigid && !(pose == b->pose)) {
      const btTransform t = ToBt(pose.position, pose.rotation);
      b->rigid->setWorldTransform(t);
      // A kinematic body keeps its previous pose here, so Bullet can tell its speed.
      if (!b->builtKinematic) b->rigid->setInterpolationWorldTransform(t);
    }
    b->pose = pose;
    bool moved = false;
    for (ColliderEntry* child : b->children) {
      // On the body's own object the offset depends only on centre and scale, and a change in
      // those makes SyncStructure rebuild the body.
      if (&child->collider->Object() == &b->body->Object()) continue;
      const btTransform local = ChildLocal(*b, *child);
      if (local == child->childLocal) continue;
      child->childLocal = local;
      if (b->usesCompound) {
        // The false puts off the recalculation of the compound's bounds, done once below after the
        // last child.
        b->compound->updateChildTransform(child->childIndex, local, false);
        moved = true;
      } else {
        b->dirty = true;  // its one shape is off centre now: it needs the compound
        structureDirty = true;
      }
    }
    if (moved) b->compound->recalculateLocalAabb();
  }
  for (auto& c : colliders) {
    if (!c->own || !c->body) continue;
    const Pose pose = ReadPose(c->collider->Object());
    c->pose = pose;
    c->own->setWorldTransform(ShapeTransform(pose, c->spec));
  }
}

void PhysicsWorld::Impl::PushState(float seconds) {
  for (auto& b : bodies) {
    Body& body = *b->body;
    const glm::vec3 pull = body.useGravity ? gravity : glm::vec3(0.0f);
    // Taken before the kinematic check, so the force on a kinematic body is taken too and goes
    // unused.
    const glm::vec3 force = body.TakeForce();
    if (body.isKinematic) continue;
    if (!b->rigid) {
      // Velocity first, then position with the new velocity. From rest under gravity, 0.02 s gives
      // -0.1962 m/s and a drop of about 0.0039 m.
      const glm::vec3 velocity =
          body.Velocity() + (pull + force / std::max(body.mass, kMinMass)) * seconds;
      body.SetVelocity(velocity);
      engine::Transform& t = body.GetTransform();
      t.SetPosition(t.Position() + velocity * seconds);
      b->pose = ReadPose(body.Object());
      continue;
    }
    btRigidBody& rigid = *b->rigid;
    // Set at each step, so switching `useGravity` works without a rebuild.
    rigid.setGravity(ToBt(pull));
    rigid.setLinearVelocity(ToBt(body.Velocity()));
    rigid.setAngularVelocity(ToBt(body.freezeRotation ? glm::vec3(0.0f) : body.AngularVelocity()));
    rigid.applyCentralForce(ToBt(force));
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& b : bodies) {
    // Kinematic bodies are led by the scene, so nothing comes back from Bullet for them.
    if (!b->rigid || b->builtKinematic) continue;
    const btTransform& t = b->rigid->getWorldTransform();
    Body& body = *b->body;
    engine::Transform& transform = body.GetTransform();
    transform.SetPosition(ToGlm(t.getOrigin()));
    transform.SetRotation(ToGlm(t.getRotation()));
    // Read back rather than kept as written, so rounding in a parent chain is no "move".
    b->pose = ReadPose(body.Object());
    body.SetVelocity(ToGlm(b->rigid->getLinearVelocity()));
    body.SetAngularVelocity(ToGlm(b->rigid->getAngularVelocity()));
  }
}

// Compares the pairs touching after this step with those of the step before and tells both sides
// of each new pair. A pair that parts and meets again in a later step is told again.
void PhysicsWorld::Impl::DeliverEnters() {
  struct Entered {
    engine::Ref<Collider> a, b;
    bool trigger;
  };
  decltype(touching) now;
  std::vector<Entered> entered;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      // Bullet also keeps points whose surfaces are still slightly apart; a positive distance is
      // such a gap and no touch.
      if (point.getDistance() > 0.0f) continue;
      ColliderEntry* a = ColliderOf(manifold->getBody0(), point.m_index0);
      ColliderEntry* b = ColliderOf(manifold->getBody1(), point.m_index1);
      if (!a || !b || a->removed || b->removed) continue;
      const uint64_t ka = KeyOf(*a);
      const uint64_t kb = KeyOf(*b);
      // Ordered so that keys 7 and 3 give (3, 7) whichever side Bullet lists first.
      const std::pair<uint64_t, uint64_t> key = ka < kb ? std::pair(ka, kb) : std::pair(kb, ka);
      // The insert succeeds once per pair, however many contact points it has; a pair already in
      // `touching` began earlier and is not told.
      if (now.insert(key).second && !touching.contains(key)) {
        entered.push_back({a->collider, b->collider, a->spec.trigger || b->spec.trigger});
      }
    }
  }
  touching = std::move(now);

  // The hooks may move, make or destroy anything; only handles are kept across them.
  const auto tell = [](Collider& self, engine::SceneObject& other, bool trigger) {
    const auto hook = [&](engine::Behaviour& b) {
      if (trigger) {
        b.OnTriggerEnter(other);
      } else {
        b.OnCollisionEnter(other);
      }
    };
    engine::SceneObject& object = self.Object();
    NotifyObject(object, hook);
    // A collider on a child object reports to its body's object as well; the comparison avoids
    // telling the same object twice when the two coincide.
    Body* body = self.AttachedBody();
    if (body && &body->Object() != &object) NotifyObject(body->Object(), hook);
  };
  for (const Entered& e : entered) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    // Hooks of an earlier pair may have destroyed a collider of this one; then neither side is
    // told.
    if (!a || !b) continue;
    engine::ObjectRef bObject(&b->Object());
    tell(*a, b->Object(), e.trigger);
    a = e.a.Get();
    if (a && bObject.Get()) tell(*b, a->Object(), e.trigger);
  }
}

// Entries leave at once; their memory goes at the next sync, after the bodies let go of them.
// The index forgets them first, as the address may be reused by a new behaviour.
void PhysicsWorld::Impl::DropCollider(ColliderEntry& entry) {
  colliderIndex.erase(entry.collider);
  entry.removed = true;
  DetachOwn(entry);
  // A child index of 0 or more means the shape is in the compound. Triggers keep -1, so their
  // leaving needs no rebuild.
  if (BodyEntry* body = entry.body; body && entry.childIndex >= 0) {
    // Its shape goes with the entry: the compound must let go of it now.
    std::erase(body->children, &entry);
    RebuildBody(*body);
  }
  structureDirty = true;
}

void PhysicsWorld::Impl::DropBody(BodyEntry& entry) {
  bodyIndex.erase(entry.body);
  // Counts bodies per object: with two on one object, the first to leave lowers the count to 1 and
  // the object stays listed. The stored holder is used because the body itself may be gone.
  if (auto held = bodyHolders.find(entry.holder); held != bodyHolders.end() && --held->second == 0)
    bodyHolders.erase(held);
  entry.removed = true;
  DetachBody(entry);
  entry.children.clear();
  // Its colliders and riders lose their body; the next sync gives each an object of its own.
  for (auto& c : colliders) {
    if (c->body != &entry) continue;
    DetachOwn(*c);
    c->body = nullptr;
    c->childIndex = -1;
  }
  structureDirty = true;
}

// --- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Add(engine::World& world) {
  return world.AddKit<PhysicsWorld>({engine::Phase::FixedStep});
}

PhysicsWorld::PhysicsWorld(engine::World& world) : impl_(std::make_unique<Impl>(world)) {
  // Colliders and bodies already in play joined nothing yet.
  for (Collider* c : world.FindBehaviours<Collider>()) {
    // Active ones only; the others join through their own hooks when enabled.
    if (c->ActiveAndEnabled()) Register(*c);
  }
  for (Body* b : world.FindBehaviours<Body>()) {
    if (b->ActiveAndEnabled()) Register(*b);
  }
}

PhysicsWorld::~PhysicsWorld() = default;

// The phase is not looked at, as Add asks for FixedStep alone.
void PhysicsWorld::RunPhase(engine::Phase /*phase*/) {
  Step(engine::Clock::kFixedDelta);
}

PhysicsWorld* PhysicsWorld::Find(const engine::World& world) {
  return world.Service<PhysicsWorld>();
}

glm::vec3 PhysicsWorld::Gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::Step(float seconds) {
  impl_->SyncStructure();
  impl_->SyncPoses();
  impl_->PushState(seconds);
  // With zero substeps Bullet advances once by exactly `seconds` instead of saving up time for
  // fixed substeps.
  impl_->dynamics.stepSimulation(seconds, 0, seconds);
  impl_->WriteBack();
  impl_->DeliverEnters();
}

void PhysicsWorld::SyncTransforms() {
  // Without a pending join, leave or rebuild only poses are brought over; a changed spec, scale or
  // mass waits for the next Step.
  if (impl_->structureDirty) impl_->SyncStructure();
  impl_->SyncPoses();
}

void PhysicsWorld::Register(Collider& collider) {
  // Registering twice is harmless: the second call finds the entry and returns.
  if (impl_->Find(collider)) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->handle = engine::BehaviourHandle(&collider);
  impl_->colliderIndex[&collider] = entry.get();
  // The list owns the entry through a pointer, so its address stays fixed as the list grows; the
  // index and Bullet's user pointers rely on that.
  impl_->colliders.push_back(std::move(entry));
  impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (ColliderEntry* entry = impl_->Find(collider)) impl_->DropCollider(*entry);
}

void PhysicsWorld::Register(Body& body) {
  if (impl_->Find(body)) return;
  auto entry = std::make_unique<BodyEntry>();
  entry->body = &body;
  entry->holder = &body.Object();
  entry->handle = engine::BehaviourHandle(&body);
  impl_->bodyIndex[&body] = entry.get();
  ++impl_->bodyHolders[entry->holder];
  impl_->bodies.push_back(std::move(entry));
  impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Body& body) {
  if (BodyEntry* entry = impl_->Find(body)) impl_->DropBody(*entry);
}

}  // namespace physics
