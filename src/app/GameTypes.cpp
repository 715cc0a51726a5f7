/*
 * Fills a type registry by passing it to the engine's own registration.
 */
#include "app/GameTypes.h"

#include "platform/engine/RegisteredTypes.h"

namespace app {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  engine::AddRegisteredTypes(registry);
}

}  // namespace app
