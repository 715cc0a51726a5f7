/*
 * Registers Canvas with the engine; drawing and touch lookup read its fields.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/RegisteredTypes.h"

namespace ui {

ENGINE_REGISTER(Canvas);

}  // namespace ui
