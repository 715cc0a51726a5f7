/*
 * Publishes the level's hand-target holder through a static reference on its first frame.
 */
#include "arms/IKHandler.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(IKHandler);

engine::Ref<IKHandler> IKHandler::Static;

void IKHandler::OnFirstFrame() {
  Static = this;
}

}  // namespace game
