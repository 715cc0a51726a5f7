/*
 * Registers FocusScope with the engine; the class has no behaviour of its own.
 */
#include "platform/ui/FocusScope.h"

#include "platform/engine/RegisteredTypes.h"

namespace ui {

ENGINE_REGISTER(FocusScope);

}  // namespace ui
