/*
 * Builds a look-only copy of a fallen object, then animates that copy until it destroys itself.
 * LeaveWreck makes the root in world pose, CopyLooks fills in the tree below it, and the Wreck
 * behaviour added last takes over from the next frames on. Its age_ alone decides how far each
 * frame moves and fades it.
 */
#include "platform/weapons/Wreck.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"

namespace weapons {

ENGINE_REGISTER(Wreck);

namespace {

// Drawn see-through from the start, so it can fade.
constexpr int kFadingQueue = 3000;

// The shape with its materials as they look now (a flash or a fade may have changed them).
void CopyShape(graphics::MeshRenderer& from, engine::SceneObject& to) {
  auto& shape = to.Add<graphics::MeshRenderer>();
  shape.shape = from.shape;
  std::vector<graphics::Material>& looks = shape.Materials();
  looks = from.Materials();
  for (graphics::Material& look : looks) look.SetRenderQueue(kFadingQueue);
}

// Sets no pose on `to` itself: the root's comes from LeaveWreck, a child's from the loop below. A
// child without an enabled renderer still gets an object, because the local poses of its own
// children build on it; an inactive child is dropped with its whole subtree.
void CopyLooks(engine::World& world, const engine::SceneObject& from, engine::SceneObject& to) {
  if (auto* shape = from.Get<graphics::MeshRenderer>(); shape && shape->Enabled()) {
    CopyShape(*shape, to);
  }
  for (const engine::SceneObject* child : from.Children()) {
    if (!child->ActiveSelf()) continue;
    engine::SceneObject& copy = world.CreateObject(child->Name(), &to);
    copy.GetTransform().SetLocalPosition(child->GetTransform().LocalPosition());
    copy.GetTransform().SetLocalRotation(child->GetTransform().LocalRotation());
    copy.GetTransform().SetLocalScale(child->GetTransform().LocalScale());
    CopyLooks(world, *child, copy);
  }
}

}  // namespace

void LeaveWreck(engine::World& world, const engine::SceneObject& fallen, bool falls) {
  engine::SceneObject& wreck = world.CreateObject(fallen.Name() + " (wreck)");
  const engine::Transform& pose = fallen.GetTransform();
  wreck.GetTransform().SetPosition(pose.Position());
  wreck.GetTransform().SetRotation(pose.Rotation());
  // The wreck is created without a parent, so the world scale can serve as its local scale.
  wreck.GetTransform().SetLocalScale(pose.LossyScale());
  CopyLooks(world, fallen, wreck);
  wreck.Add<Wreck>().falls = falls;
}

void Wreck::OnFrame() {
  const float dt = GetWorld().Time().delta;
  if (dt <= 0.0f) return;
  const float before = age_;
  age_ += dt;
  engine::Transform& transform = GetTransform();
  if (falls) {
    // The speed grows with age: at 1 s, a frame of 0.02 s drops it 9.81 * 1 * 0.02 = 0.196 m.
    transform.SetPosition(transform.Position() - glm::vec3(0, kGravity * age_ * dt, 0));
  } else if (before < kToppleSeconds) {
    // Over onto its back about its own right-hand axis, a quarter turn.
    const float share = (std::min(age_, kToppleSeconds) - before) / kToppleSeconds;
    // The frame that crosses kToppleSeconds is cut short, so the shares add up to exactly one
    // quarter turn: from 0.48 s to 0.52 s only 0.02 / 0.5 = 0.04 of it is left, 3.6 degrees.
    transform.SetRotation(transform.Rotation() *
                          glm::angleAxis(glm::radians(-90.0f * share), glm::vec3(1, 0, 0)));
  } else {
    transform.SetPosition(transform.Position() - glm::vec3(0, kSinkSpeed * dt, 0));
  }
  const float alpha = std::clamp(1.0f - age_ / kSeconds, 0.0f, 1.0f);
  for (graphics::MeshRenderer* shape : Object().GetAllInChildren<graphics::MeshRenderer>()) {
    for (graphics::Material& look : shape->Materials()) look.SetAlpha(alpha);
  }
  if (age_ >= kSeconds) GetWorld().Destroy(Object());
}

}  // namespace weapons
