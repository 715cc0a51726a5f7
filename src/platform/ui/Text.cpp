/*
 * Registers Text with the engine; its members all sit in the header.
 */
#include "platform/ui/Text.h"

#include "platform/engine/RegisteredTypes.h"

namespace ui {

ENGINE_REGISTER(Text);

}  // namespace ui
