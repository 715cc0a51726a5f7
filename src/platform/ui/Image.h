#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"

namespace ui {

// A picture on a canvas. It is drawn while enabled on an active object; switching the behaviour
// off hides the picture and leaves its object alone.
class Image : public engine::Behaviour {
 public:
  glm::vec3 color{1.0f};
  float alpha = 1.0f;
};

}  // namespace ui
