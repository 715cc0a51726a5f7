/*
 * Gathers the names of missing companions into one comma-separated text and turns a non-empty text
 * into a single error line.
 */
#include "enemies/Companions.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace game {

void CompanionCheck::Note(std::string& missing, bool present, std::string_view name) {
  if (present) return;
  if (!missing.empty()) missing += ", ";
  missing += name;
}

bool CompanionCheck::Ready(const engine::Behaviour& owner, const std::string& missing) {
  // The latch is tested before the list, so an owner reported once stays idle even if a later list
  // comes in empty.
  if (reported_) return false;
  if (missing.empty()) return true;
  reported_ = true;
  const engine::TypeInfo* type = owner.Type();
  owner.GetWorld().LogError((type ? type->name : std::string("an enemy behaviour")) + " on '" +
                            owner.Object().Name() + "' has no " + missing +
                            " on its object; it stays idle");
  return false;
}

}  // namespace game
