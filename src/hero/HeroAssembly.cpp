/*
 * Steps through the assembly as a chain of delayed calls, each stage queueing the next by name.
 * The four close-ups share CloseUp, which switches cameras, starts the item moves and queues the
 * follower; FinalCharacter shows the closing shot and queues StartGame. They begin 3.0, 4.7, 6.4
 * and 8.1 s after the first frame, the closing shot at 9.8 s and StartGame at 14.8 s. Gaps in the
 * scene data are logged and skipped, so the chain still reaches its end.
 */
#include "hero/HeroAssembly.h"

#include <string>

#include <glm/vec3.hpp>

#include "camera/FOV.h"
#include "camera/LookAt.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

// Close-ups use entries 0 to 3, so the closing shot is the entry right after them.
constexpr std::size_t kClosingShotCam = HeroAssembly::kCloseUps;

}  // namespace

void HeroAssembly::OnFirstFrame() {
  CallAfter("FirstObjectSetup", kFirstStageSeconds);
}

void HeroAssembly::FirstObjectSetup() {
  // A scene without the sequence's cameras names no mainCamera: play stays on it.
  if (engine::SceneObject* main = mainCamera.Get()) {
    if (auto* camera = Part<graphics::Camera>(*main, "Camera")) camera->SetEnabled(false);
  }
  // Stages are named by string: renaming a stage method means changing its string here and its
  // ENGINE_METHOD entry too.
  CloseUp(0, "SecondObjectSetup");
}

void HeroAssembly::SecondObjectSetup() {
  CloseUp(1, "ThirdObjectSetup");
}

void HeroAssembly::ThirdObjectSetup() {
  CloseUp(2, "FourthObjectSetup");
}

void HeroAssembly::FourthObjectSetup() {
  CloseUp(3, "FinalCharacter");
}

void HeroAssembly::FinalCharacter() {
  SwitchCloseUpCamera(kCloseUps - 1, false);
  if (engine::SceneObject* shot = Entry(cams, "cams", kClosingShotCam)) {
    // The closing shot needs LookAt where the close-ups need FOV, so SwitchCloseUpCamera does not
    // fit it.
    if (auto* camera = Part<graphics::Camera>(*shot, "Camera")) camera->SetEnabled(true);
    if (auto* lookAt = Part<LookAt>(*shot, "LookAt")) lookAt->SetEnabled(true);
  }
  CallAfter("StartGame", kClosingShotSeconds);
}

void HeroAssembly::EndSequence() {
  Object().Root().SetActive(false);
}

// Cameras first, the previous close-up's off before this one's on, then the moves in item order.
void HeroAssembly::CloseUp(int closeUp, std::string_view next) {
  const auto cam = static_cast<std::size_t>(closeUp);
  // The first close-up has no predecessor, and cam - 1 would wrap around for an unsigned 0.
  if (closeUp > 0) SwitchCloseUpCamera(cam - 1, false);
  SwitchCloseUpCamera(cam, true);
  const ItemRange items = MovedItems(closeUp);
  for (std::size_t item = items.first; item < items.first + items.count; ++item) {
    // The longest move takes 1.0 s, so each one ends within its 1.7 s stage.
    MoveItem(item, kMoveSeconds[cam]);
  }
  CallAfter(next, kStageSeconds);
}

void HeroAssembly::SwitchCloseUpCamera(std::size_t cam, bool on) {
  engine::SceneObject* object = Entry(cams, "cams", cam);
  if (!object) return;
  if (auto* camera = Part<graphics::Camera>(*object, "Camera")) camera->SetEnabled(on);
  if (auto* fov = Part<FOV>(*object, "FOV")) fov->SetEnabled(on);
}

// The target is where the old item stands now, in the parent's space, as the item moves locally.
void HeroAssembly::MoveItem(std::size_t item, float seconds) {
  engine::SceneObject* moving = Entry(newItems, "newItems", item);
  engine::SceneObject* target = Entry(oldItems, "oldItems", item);
  // Both entries are looked up before this test, so a gap in either list is reported.
  if (!moving || !target) return;
  // Read once, so later movement of the old item is not followed. Both items need the same parent
  // space for the places to match.
  const glm::vec3 place = target->GetTransform().LocalPosition();
  tween::Options move;
  move.x = place.x;
  move.y = place.y;
  move.z = place.z;
  move.time = seconds;
  move.local = true;
  move.ease = tween::Ease::OutSine;
  tween::Tweens::Of(GetWorld()).MoveTo(*moving, move);
}

engine::SceneObject* HeroAssembly::Entry(const std::vector<engine::ObjectRef>& list,
                                         std::string_view name, std::size_t index) {
  engine::SceneObject* object = index < list.size() ? list[index].Get() : nullptr;
  // A scene that gives a list no entries at all plays the sequence without that part.
  if (!object && !list.empty()) Fail(std::string(name) + " has no entry " + std::to_string(index));
  return object;
}

template <class T>
T* HeroAssembly::Part(engine::SceneObject& object, std::string_view typeName) {
  T* part = object.Get<T>();
  if (!part) Fail("'" + object.Name() + "' has no " + std::string(typeName));
  return part;
}

void HeroAssembly::Fail(const std::string& what) {
  // The message itself is the key: a second identical one is not inserted and ends here.
  if (!reported_.insert(what).second) return;
  GetWorld().LogError(Type()->name + " on '" + Object().Name() + "': " + what);
}

}  // namespace game
