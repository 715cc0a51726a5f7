/*
 * Registers a behaviour whose one step clears two private flags on its first frame.
 */
#include "level/CollisionScript.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(CollisionScript);

void CollisionScript::OnFirstFrame() {
  onetime = false;
  once = false;
}

}  // namespace game
