/*
 * Registers SkinnedMeshRenderer with the engine; the class body is all in its header.
 */
#include "platform/graphics/SkinnedMeshRenderer.h"

#include "platform/engine/RegisteredTypes.h"

namespace graphics {

ENGINE_REGISTER(SkinnedMeshRenderer);

}  // namespace graphics
