#pragma once

#include <string>

#include "platform/engine/Describe.h"
#include "platform/graphics/Renderer.h"

namespace graphics {

// A renderer that draws an animated model, bent by the object's animation.
class SkinnedMeshRenderer : public Renderer {
 public:
  std::string mesh;  // the model's name in the front end's assets

  ENGINE_DESCRIBE(SkinnedMeshRenderer) {
    ENGINE_BASE(Renderer);
    ENGINE_FIELD(mesh);
  }
};

}  // namespace graphics
