// Setting a text into its box: lines break at '\n' and between words, and a text that still
// stands out of the box shrinks to the largest size that fits.

#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

// Every character, space included, half as wide as the font is tall.
float HalfWidthGlyphs(std::string_view text, float fontSize) {
  // Widths grow in step with the font size, so the expected breaks and sizes can be worked out by
  // hand.
  return static_cast<float>(text.size()) * fontSize * 0.5f;
}

std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& line : layout.lines) out.emplace_back(line.text);
  return out;
}

bool FitsIn(const TextLayout& layout, glm::vec2 box) {
  // A line is as tall as the font size, with no gap between lines. Touching the edge still counts
  // as fitting, here and for the width below.
  if (layout.fontSize * static_cast<float>(layout.lines.size()) > box.y) return false;
  for (const TextLine& line : layout.lines) {
    if (line.width > box.x) return false;
  }
  return true;
}

TextLayout LayOut(std::string_view text, float fontSize, glm::vec2 box) {
  return LayOutText(text, fontSize, box, HalfWidthGlyphs);
}

struct Wrapping {
  const char* name;
  const char* text;
  float boxWidth;  // at a font size of 20: 10 per character
  std::vector<std::string> lines;
};

// At 90 wide a line holds 9 characters: "one two" has 7, adding "three" would make 13, and "three
// four" has 10, so both break. "LAND  AIR" has exactly 9 with its double space, and the three
// spaces at the break vanish. A newline at the end opens one more line, which is empty.
const Wrapping kWrappings[] = {
    {"OneLineThatFitsStaysWhole", "Accept", 300, {"Accept"}},
    {"WordsWrapWhereTheLineWouldGrowTooWide",
     "one two three four",
     90,
     {"one two", "three", "four"}},
    {"AWordExactlyAsWideAsTheBoxFits", "abcde abcde", 50, {"abcde", "abcde"}},
    {"ANewlineAlwaysBreaks", "Loading...\nAn ad follows", 1000, {"Loading...", "An ad follows"}},
    {"SpacesInsideALineStayAndAtABreakGo", "LAND  AIR   WATER", 90, {"LAND  AIR", "WATER"}},
    {"AnEmptyLineKeepsItsPlace", "a\n\nb", 100, {"a", "", "b"}},
    {"SpacesAroundATextGo", "  two words  \n", 1000, {"two words", ""}},
};

// GoogleTest finds this by the type's namespace and prints the name when a case fails, instead of
// the raw bytes of the struct.
void PrintTo(const Wrapping& wrapping, std::ostream* os) {
  *os << wrapping.name;
}

class TextWrapTest : public ::testing::TestWithParam<Wrapping> {};

TEST_P(TextWrapTest, LinesBreakBetweenWordsAndKeepTheirSizeWhenTheyFit) {
  const Wrapping& p = GetParam();
  // 200 high leaves room for ten lines at size 20, so the height never makes these cases shrink.
  const glm::vec2 box{p.boxWidth, 200.0f};
  const TextLayout layout = LayOut(p.text, 20.0f, box);
  EXPECT_EQ(layout.fontSize, 20.0f);
  EXPECT_EQ(Lines(layout), p.lines);
  for (const TextLine& line : layout.lines) {
    EXPECT_EQ(line.width, HalfWidthGlyphs(line.text, 20.0f)) << line.text;
  }
  EXPECT_TRUE(FitsIn(layout, box));
}

INSTANTIATE_TEST_SUITE_P(Texts, TextWrapTest, ::testing::ValuesIn(kWrappings),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TextLayoutTest, TooManyLinesForTheBoxShrinkToTheLargestSizeThatFits) {
  const std::string text =
      "We show ads to keep the game free. Please read and accept our privacy policy to play with "
      "ads.";
  const glm::vec2 box{400.0f, 60.0f};
  // At 26 a line holds 30 characters, so the 94 of this text need at least four lines, 104 high.
  // At 20 a line holds 40 and three lines fill the 60 exactly.
  const TextLayout layout = LayOut(text, 26.0f, box);
  EXPECT_LT(layout.fontSize, 26.0f);
  EXPECT_TRUE(FitsIn(layout, box));
  EXPECT_GT(layout.lines.size(), 1u) << "shrinking goes with wrapping";
  // The box given here is 1000 high so that the layout keeps the larger size instead of shrinking
  // again; the result is then measured against the real box.
  EXPECT_FALSE(FitsIn(LayOut(text, layout.fontSize * 1.01f, {box.x, 1000.0f}), box))
      << "a size 1% larger would not have fitted";
}

TEST(TextLayoutTest, LinesThatExactlyFillTheBoxKeepTheirSize) {
  // "Loading..." is 10 characters, 100 wide, and two lines are 40 high, so both limits are met
  // exactly and neither may cause shrinking.
  const TextLayout layout = LayOut("Loading...\nAn ad", 20.0f, {100.0f, 40.0f});
  EXPECT_EQ(layout.fontSize, 20.0f);
  EXPECT_EQ(Lines(layout), (std::vector<std::string>{"Loading...", "An ad"}));
}

TEST(TextLayoutTest, AWordWiderThanTheBoxShrinksUntilItFits) {
  const TextLayout layout = LayOut("Revolver", 30.0f, {80.0f, 60.0f});
  EXPECT_EQ(Lines(layout), std::vector<std::string>{"Revolver"});
  // 8 characters in 80 leave 10 for each, which is size 20. The size may be slightly off, but the
  // width must not pass the box.
  EXPECT_NEAR(layout.fontSize, 20.0f, 0.05f);
  EXPECT_LE(layout.lines.front().width, 80.0f);
}

TEST(TextLayoutTest, WhatCannotFitAtTheSmallestSizeIsSetThere) {
  const TextLayout layout = LayOut("no room at all", 30.0f, {0.0f, 0.0f});
  // Nothing fits a box of no size, so shrinking stops at the smallest size. The text is still set
  // there, one word to a line, and none of it is dropped.
  EXPECT_EQ(layout.fontSize, kSmallestFontSize);
  EXPECT_EQ(Lines(layout), (std::vector<std::string>{"no", "room", "at", "all"}));
}

TEST(TextLayoutTest, AnEmptyTextOrNoSizeHasNoLines) {
  EXPECT_TRUE(LayOut("", 30.0f, {100.0f, 100.0f}).lines.empty());
  // A size of zero or below gives no lines at all, rather than being raised to the smallest size.
  EXPECT_TRUE(LayOut("text", 0.0f, {100.0f, 100.0f}).lines.empty());
  EXPECT_TRUE(LayOut("text", -5.0f, {100.0f, 100.0f}).lines.empty());
}

}  // namespace
}  // namespace ui
