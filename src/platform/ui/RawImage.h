#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace ui {

// A texture drawn over its rect, tinted by `color`; an ad's icon, say. Drawn while enabled on an
// active object. An empty texture draws the tint alone.
class RawImage : public engine::Behaviour {
 public:
  std::string texture;  // the texture's name, as the front end loads it
  glm::vec3 color{1.0f};
  float alpha = 1.0f;
  float cornerRadius = 0.0f;  // reference px; the front end rounds the picture's corners

  // Bound as "SetTexture", for content that arrives at run time.
  void SetTexture(const std::string& name) { texture = name; }

  ENGINE_DESCRIBE(RawImage) {
    ENGINE_FIELD(texture);
    ENGINE_FIELD(color);
    ENGINE_FIELD(alpha);
    ENGINE_FIELD(cornerRadius);
    ENGINE_METHOD(SetTexture);
  }
};

}  // namespace ui
