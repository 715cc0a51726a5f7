#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace ui {

namespace {

// Halvings of the gap between a size that fits and one that does not: the size found is short
// of the largest that fits by less than a thousandth of the text's own size.
constexpr int kShrinkSteps = 10;

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// The paragraph's words set greedily into lines no wider than `width`; a word wider than that
// gets a line of its own.
void WrapParagraph(std::string_view paragraph, float fontSize, float width,
                   const TextMeasure& measure, std::vector<TextLine>& out) {
  size_t lineStart = std::string_view::npos;
  size_t lineEnd = 0;
  float lineWidth = 0.0f;
  size_t at = 0;
  while (at < paragraph.size()) {
    while (at < paragraph.size() && IsSpace(paragraph[at])) ++at;
    if (at == paragraph.size()) break;
    size_t wordEnd = at;
    while (wordEnd < paragraph.size() && !IsSpace(paragraph[wordEnd])) ++wordEnd;
    if (lineStart != std::string_view::npos) {
      const std::string_view longer = paragraph.substr(lineStart, wordEnd - lineStart);
      const float longerWidth = measure(longer, fontSize);
      if (longerWidth <= width) {
        lineEnd = wordEnd;
        lineWidth = longerWidth;
        at = wordEnd;
        continue;
      }
      out.push_back({paragraph.substr(lineStart, lineEnd - lineStart), lineWidth});
    }
    lineStart = at;
    lineEnd = wordEnd;
    lineWidth = measure(paragraph.substr(at, wordEnd - at), fontSize);
    at = wordEnd;
  }
  if (lineStart == std::string_view::npos) {
    out.push_back({paragraph.substr(0, 0), 0.0f});  // an empty line keeps its place
  } else {
    out.push_back({paragraph.substr(lineStart, lineEnd - lineStart), lineWidth});
  }
}

TextLayout SetAt(std::string_view text, float fontSize, float width, const TextMeasure& measure) {
  TextLayout layout{fontSize, {}};
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    WrapParagraph(text.substr(start, end == std::string_view::npos ? end : end - start), fontSize,
                  width, measure, layout.lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return layout;
}

bool Fits(const TextLayout& layout, glm::vec2 box) {
  if (layout.fontSize * static_cast<float>(layout.lines.size()) > box.y) return false;
  return std::all_of(layout.lines.begin(), layout.lines.end(),
                     [&](const TextLine& line) { return line.width <= box.x; });
}

}  // namespace

TextLayout LayOutText(std::string_view text, float fontSize, glm::vec2 box,
                      const TextMeasure& measure) {
  if (text.empty() || fontSize <= 0.0f) return {std::max(fontSize, 0.0f), {}};
  TextLayout layout = SetAt(text, fontSize, box.x, measure);
  if (Fits(layout, box) || fontSize <= kSmallestFontSize) return layout;
  TextLayout fitting = SetAt(text, kSmallestFontSize, box.x, measure);
  if (!Fits(fitting, box)) return fitting;
  float tooBig = fontSize;
  for (int step = 0; step < kShrinkSteps; ++step) {
    const float size = (fitting.fontSize + tooBig) * 0.5f;
    TextLayout tried = SetAt(text, size, box.x, measure);
    if (Fits(tried, box)) {
      fitting = std::move(tried);
    } else {
      tooBig = size;
    }
  }
  return fitting;
}

}  // namespace ui
