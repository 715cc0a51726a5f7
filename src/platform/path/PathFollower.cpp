#include "platform/path/PathFollower.h"

#include "platform/engine/RegisteredTypes.h"

namespace path {

ENGINE_REGISTER(PathFollower);

void PathFollower::Stop() {
  playing = false;
}

void PathFollower::Start() {
  playing = true;
}

}  // namespace path
