/*
 * Adds the ResetVariables behaviour to the registry under its own name.
 */
#include "core/CoreTypes.h"

#include "core/ResetVariables.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
  registry.Add<ResetVariables>("ResetVariables");
}

}  // namespace game
