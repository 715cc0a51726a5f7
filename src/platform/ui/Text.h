#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace ui {

enum class TextAlignment { Left, Center, Right };
ENGINE_ENUM_NAMES(TextAlignment, "Left", "Center", "Right");

// A line (or lines, split at '\n') of text drawn in its rect, centred vertically. Texts are
// labels: a touch passes through them to what lies under them.
class Text : public engine::Behaviour {
 public:
  std::string text;
  int fontSize = 32;  // reference px, the height of a line
  glm::vec3 color{1.0f};
  float alpha = 1.0f;
  TextAlignment alignment = TextAlignment::Center;
  bool underline = false;  // a link's look

  // Bound as "SetText", for content that arrives at run time.
  void SetText(const std::string& value) { text = value; }

  ENGINE_DESCRIBE(Text) {
    ENGINE_FIELD(text);
    ENGINE_FIELD(fontSize);
    ENGINE_FIELD(color);
    ENGINE_FIELD(alpha);
    ENGINE_FIELD(alignment);
    ENGINE_FIELD(underline);
    ENGINE_METHOD(SetText);
  }
};

}  // namespace ui
