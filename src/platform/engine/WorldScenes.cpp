// Scene loading: the build list, synchronous and background loads, and the switch itself.

#include <algorithm>
#include <utility>

#include "platform/engine/World.h"

namespace engine {

// The index is a position in the source's build list. A result of 0 or more also proves that
// source_ is set, which SwitchScene relies on when it calls Build.
int World::BuildIndexOf(std::string_view scene) const {
  if (!source_) return -1;
  const auto& list = source_->BuildList();
  auto it = std::find(list.begin(), list.end(), scene);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void World::LoadScene(std::string_view scene) {
  if (BuildIndexOf(scene) < 0) {
    LogError("scene '" + std::string(scene) + "' is not in the build list");
    return;
  }
  // The latest request wins: this and LoadSceneInBackground each drop the other's.
  // AdvanceSceneLoad looks at the background load first, so one left here would hold the switch
  // back.
  backgroundLoad_.reset();
  pendingScene_ = std::string(scene);
}

void World::LoadScene(int buildIndex) {
  if (!source_ || buildIndex < 0 || buildIndex >= static_cast<int>(source_->BuildList().size())) {
    LogError("there is no scene with build number " + std::to_string(buildIndex));
    return;
  }
  // The number is turned back into a name, so a name listed twice resolves to its first entry.
  LoadScene(source_->BuildList()[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<const LoadOperation> World::LoadSceneInBackground(std::string_view scene) {
  auto operation = std::make_shared<LoadOperation>();
  operation->scene = std::string(scene);
  if (BuildIndexOf(scene) < 0) {
    LogError("scene '" + std::string(scene) + "' is not in the build list");
    // The caller gets an operation to poll that AdvanceSceneLoad never advances; a load already
    // under way carries on.
    return operation;
  }
  pendingScene_.reset();
  backgroundLoad_ = operation;
  backgroundFrames_ = 0;
  return operation;
}

std::shared_ptr<const LoadOperation> World::LoadSceneInBackground(int buildIndex) {
  if (!source_ || buildIndex < 0 || buildIndex >= static_cast<int>(source_->BuildList().size())) {
    LogError("there is no scene with build number " + std::to_string(buildIndex));
    return std::make_shared<LoadOperation>();
  }
  return LoadSceneInBackground(source_->BuildList()[static_cast<size_t>(buildIndex)]);
}

void World::AdvanceSceneLoad() {
  if (backgroundLoad_) {
    // With 10 frames to wait, the fourth call reports 0.9 * 4 / 10 = 0.36; the tenth reaches 0.9
    // and switches in the same call.
    ++backgroundFrames_;
    // Reading stops short of 1 until the switch, as the loading bars expect.
    backgroundLoad_->progress =
        0.9f * static_cast<float>(backgroundFrames_) / static_cast<float>(kBackgroundLoadFrames);
    if (backgroundFrames_ >= kBackgroundLoadFrames) {
      // Taken out of the member first, so a load requested by a hook during the switch is stored
      // and kept for later frames. The local also keeps the scene name alive while SwitchScene
      // refers to it.
      auto operation = std::exchange(backgroundLoad_, nullptr);
      SwitchScene(operation->scene);
      operation->progress = 1.0f;
      operation->done = true;
    }
  } else if (pendingScene_) {
    SwitchScene(*std::exchange(pendingScene_, std::nullopt));
  }
}

void World::LoadSceneNow(std::string_view scene) {
  if (BuildIndexOf(scene) < 0) {
    LogError("scene '" + std::string(scene) + "' is not in the build list");
    return;
  }
  SwitchScene(std::string(scene));
}

void World::SwitchScene(const std::string& scene) {
  // Handles are collected first and resolved again below, so a root already gone by its turn is
  // skipped.
  std::vector<ObjectRef> doomed;
  for (SlotId id : objectOrder_) {
    SceneObject* o = ResolveObject(id);
    if (o && !o->parent_ && !o->keptAcrossLoads_) doomed.emplace_back(o);
  }
  for (const ObjectRef& ref : doomed) {
    if (SceneObject* o = ref.Get()) DestroyNow(*o);
  }
  // Raised before the build, so that the activation pass below can tell the new scene's roots from
  // the kept ones.
  ++sceneSerial_;
  activeScene_ = {scene, BuildIndexOf(scene)};
  transcript_.Write("scene", scene + " (" + std::to_string(activeScene_.buildIndex) + ")");
  building_ = true;
  source_->Build(*this, scene);
  // Cleared before the activation below, because creation hooks wait while it is set.
  building_ = false;
  std::vector<ObjectRef> roots;
  for (SlotId id : objectOrder_) {
    SceneObject* o = ResolveObject(id);
    if (o && !o->parent_ && o->sceneSerial_ == sceneSerial_) roots.emplace_back(o);
  }
  for (const ObjectRef& ref : roots) {
    SceneObject* o = ref.Get();
    // The hooks of an earlier root may have removed or switched off this one, so both are checked
    // at its turn.
    if (o && o->ActiveInHierarchy()) Activate(*o);
  }
  // An object that removed itself while its scene was made (a second copy of one kept across
  // loads) is gone before the scene's first frame.
  FlushDestroys();
  Compact();
}

}  // namespace engine
