/*
 * Registers RawImage with the engine; its members all sit in the header.
 */
#include "platform/ui/RawImage.h"

#include "platform/engine/RegisteredTypes.h"

namespace ui {

ENGINE_REGISTER(RawImage);

}  // namespace ui
