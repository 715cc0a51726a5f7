/*
 * Registers CanvasGroup with the engine; the draw list applies its fields.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/RegisteredTypes.h"

namespace ui {

ENGINE_REGISTER(CanvasGroup);

}  // namespace ui
