#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/graphics/Material.h"

namespace graphics {

// Something the front end draws on its object, with the materials it draws with. The fields are
// the scene's description; the renderer's own material instances are made from them on first use
// and from then on are the truth (as the front end reads them).
class Renderer : public engine::Behaviour {
 public:
  std::vector<std::string> materialNames{"Default"};  // one instance per name, in order
  glm::vec3 color{1.0f};                              // starting colour of every instance
  float alpha = 1.0f;                                 // starting alpha of every instance

  // This renderer's own instances; changing them changes nothing else.
  std::vector<Material>& Materials();
  // The first instance, or nullptr (with an error line naming the object) when it has none.
  Material* FirstMaterial();

  ENGINE_DESCRIBE(Renderer) {
    ENGINE_FIELD_AS("materials", materialNames);
    ENGINE_FIELD(color);
    ENGINE_FIELD(alpha);
  }

 private:
  std::vector<Material> instances_;
  bool made_ = false;
};

}  // namespace graphics
