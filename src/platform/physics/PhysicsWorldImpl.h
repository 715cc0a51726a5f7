#pragma once

// The insides of PhysicsWorld, shared by its step and its queries. Bullet stays behind this
// header so the rest of the game compiles without it.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace physics {

inline btVector3 ToBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
          static_cast<float>(q.z())};
}
inline btTransform ToBt(glm::vec3 position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

struct BodyEntry;

// Bullet objects point back at their entry; the user index says which kind.
inline constexpr int kOwnCollider = 0;
inline constexpr int kRigidBody = 1;

// A pose as last handed to or read from Bullet, to notice when an object was moved by code.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  friend bool operator==(const Pose&, const Pose&) = default;
};

// How a Bullet object takes part in pairs (see the PhysicsWorld header).
enum class Motion : int { Static, Kinematic, Dynamic };

// One registered collider. A solid collider with a body is a child of that body's compound
// shape; every other collider has a Bullet object of its own that follows its scene object.
struct ColliderEntry {
  Collider* collider = nullptr;
  engine::BehaviourHandle handle;
  ShapeSpec spec;  // as last built
  glm::vec3 builtScale{1.0f};
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> own;  // null while part of a compound
  BodyEntry* body = nullptr;               // the body it moves with, if any
  int childIndex = -1;                     // within the body's compound
  Pose pose;                               // own object: the pose last handed to Bullet
  btTransform childLocal;                  // compound child: the transform last handed to Bullet
  bool removed = false;
};

// One registered body: a rigid body whose compound holds its solid colliders.
struct BodyEntry {
  Body* body = nullptr;
  const engine::SceneObject* holder = nullptr;  // the body's object, kept for after it is gone
  engine::BehaviourHandle handle;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderEntry*> children;
  Pose pose;  // the object's pose as last handed to or read from Bullet
  float builtMass = 0.0f;
  bool builtKinematic = false;
  bool builtFreeze = false;
  bool usesCompound = false;  // else the rigid body carries its one centred child's shape
  bool dirty = true;          // its compound or settings must be rebuilt
  bool removed = false;
};

// Everything Bullet needs, in the order it must be torn down (last member first).
struct PhysicsWorld::Impl {
  explicit Impl(engine::World& w);
  ~Impl();

  void SyncStructure();
  void SyncPoses();
  void PushState(float seconds);
  void WriteBack();
  void DeliverEnters();

  ColliderEntry* Find(const Collider& c);
  BodyEntry* Find(const Body& b);
  BodyEntry* OwnerOf(const Collider& c);
  void BuildShape(ColliderEntry& entry, glm::vec3 scale);
  void AttachOwn(ColliderEntry& entry);
  void DetachOwn(ColliderEntry& entry);
  void RebuildBody(BodyEntry& body);
  void DetachBody(BodyEntry& body);
  void DropCollider(ColliderEntry& entry);
  void DropBody(BodyEntry& entry);
  // The collider behind a Bullet object, and for a compound the child at `childIndex`.
  ColliderEntry* ColliderOf(const btCollisionObject* object, int childIndex) const;
  bool Accepts(const ColliderEntry& entry, LayerMask mask, Triggers triggers) const;
  // The accepted hits of a cast, in the order Bullet finds them; `firstOnly` stops at the first.
  std::vector<Hit> CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           Triggers triggers, const engine::SceneObject* ignored, bool firstOnly);
  std::vector<Hit> CastSphere(glm::vec3 origin, float radius, glm::vec3 direction,
                              float maxDistance, LayerMask mask, Triggers triggers,
                              const engine::SceneObject* ignored, bool firstOnly);

  engine::World& world;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btOverlapFilterCallback> pairFilter;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

  // Registration order is kept so a run replays the same way.
  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;
  // By behaviour, so finding a collider's body needs no cast per behaviour.
  std::unordered_map<const engine::Behaviour*, BodyEntry*> bodyIndex;
  // The objects holding a registered body, with how many each holds: every collider's owner is
  // looked for at each step, and most of the objects above a collider hold none.
  std::unordered_map<const engine::SceneObject*, int> bodyHolders;
  bool structureDirty = true;

  // Collider pairs touching after the last step, as (lower, higher) slot keys.
  struct PairHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
      return std::hash<uint64_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
    }
  };
  std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> touching;
};

}  // namespace physics
