#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace ui {

// The width of `text` set in one line at `fontSize`, in the units of the size. Widths are taken
// to grow in proportion to the size, as a scalable font's do.
using TextMeasure = std::function<float(std::string_view text, float fontSize)>;

struct TextLine {
  std::string_view text;  // into the text that was laid out: valid while that text is unchanged
  float width = 0.0f;
};

struct TextLayout {
  float fontSize = 0.0f;  // the size the lines are set at, the height of each line
  std::vector<TextLine> lines;
};

// Below this size (reference px) a text is not shrunk further; what still stands out of its box
// is cut off at the box's edges when drawn.
inline constexpr float kSmallestFontSize = 4.0f;

// Sets `text` into a box of `box` reference px at up to `fontSize`: lines break at each '\n' and
// between words where a line would grow wider than the box (spaces at the ends of a line are
// dropped).
// When the lines still stand out of the box, too many for its height or a word wider than it,
// the size shrinks to the largest that fits, down to kSmallestFontSize.
TextLayout LayOutText(std::string_view text, float fontSize, glm::vec2 box,
                      const TextMeasure& measure);

}  // namespace ui
