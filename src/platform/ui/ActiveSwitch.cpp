/*
 * Registers ActiveSwitch with the engine; its methods are inline in the class.
 */
#include "platform/ui/ActiveSwitch.h"

#include "platform/engine/RegisteredTypes.h"

namespace ui {

ENGINE_REGISTER(ActiveSwitch);

}  // namespace ui
