/*
 * Starts two sets of scale tweens on numbered markers: the first grows them, and its completion
 * callback starts the second, which shrinks them. The callback finds ScaleZero by name, so the
 * string in OnFrame and the method described in the header must stay the same.
 */
#include "enemies/tagScript.h"

#include <string>

#include <glm/vec3.hpp>

#include "core/GameManager.h"
#include "core/ProgressStore.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/StoredSettings.h"
#include "platform/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(tagScript);

void tagScript::OnFrame() {
  GameManager& session = GameManager::Instance();
  // The flags first: they cost nothing, a read of the stored settings goes to the disk.
  if (!(session.tag && session.onetime && OnLandLevelOne())) return;
  ForEachMarker([this](engine::SceneObject& marker) {
    tween::Tweens::Of(GetWorld())
        .ScaleTo(marker, {{"scale", glm::vec3(1.0f)},
                          {"time", 2.0f},
                          {"delay", 4.0f},
                          {"easeType", "linear"},
                          {"oncomplete", "ScaleZero"},
                          {"oncompletetarget", Object()}});
  });
  // Cleared even if markers were not found, so their error lines are not repeated every frame.
  session.onetime = false;
}

void tagScript::ScaleZero() {
  ForEachMarker([this](engine::SceneObject& marker) {
    tween::Tweens::Of(GetWorld())
        .ScaleTo(
            marker,
            {{"scale", glm::vec3(0.0f)}, {"time", 2.0f}, {"delay", 6.0f}, {"easeType", "linear"}});
  });
}

// Read straight from the stored settings, beside the progress store rather than through it.
bool tagScript::OnLandLevelOne() {
  const settings::StoredSettings* store = ProgressStore::Store();
  // Without a store the answer is false, and OnFrame does nothing.
  return store && store->GetInt("levelConditions") == 1;
}

// The template can be defined here, after its uses, because its callers are all in this source
// file.
template <class Tween>
void tagScript::ForEachMarker(const Tween& tween) {
  // Markers are looked up by name on each call, so none is held between growing and shrinking.
  for (int i = 1; i <= kMarkers; ++i) {
    const std::string name = "tag" + std::to_string(i);
    if (engine::SceneObject* marker = GetWorld().Find(name)) {
      tween(*marker);
    } else {
      GetWorld().LogError("tagScript on '" + Object().Name() + "': no object '" + name + "'");
    }
  }
}

}  // namespace game
