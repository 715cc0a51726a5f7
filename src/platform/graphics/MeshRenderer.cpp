/*
 * Registers MeshRenderer with the engine; the class body is all in its header.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/engine/RegisteredTypes.h"

namespace graphics {

ENGINE_REGISTER(MeshRenderer);

}  // namespace graphics
