// The rect layout: anchors, offsets and sizes on the reference canvas, through parents.

#include "platform/ui/RectLayout.h"

#include "UiFixture.h"

namespace ui {
namespace {

// Checks how an anchor, an offset and a size become a rect, first for PlaceIn alone and then for
// RectOf, which works through the parents. The anchor picks a point of the parent and the same
// point of the piece, and the offset moves the piece from there. Stretch instead adds the size to
// the parent's, so a negative size leaves margins. RectOf starts from the canvas, which fills the
// reference size, and places each layout in the rect of its parent.
struct Placement {
  const char* name;
  Anchor anchor;
  glm::vec2 offset;
  glm::vec2 size;
  Rect expected;
};

// The parent is the reference canvas, 1280 x 720, origin bottom left, y up.
const Placement kPlacements[] = {
    {"CenterHangsItsCentre", Anchor::Center, {0, 0}, {200, 100}, {{540, 310}, {740, 410}}},
    {"CenterMovesByTheOffset", Anchor::Center, {10, -20}, {200, 100}, {{550, 290}, {750, 390}}},
    {"TopLeftHangsItsTopLeftCorner",
     Anchor::TopLeft,
     {20, -20},
     {160, 80},
     {{20, 620}, {180, 700}}},
    {"TopRight", Anchor::TopRight, {-20, -20}, {160, 80}, {{1100, 620}, {1260, 700}}},
    {"BottomLeft", Anchor::BottomLeft, {20, 20}, {160, 80}, {{20, 20}, {180, 100}}},
    {"BottomRight", Anchor::BottomRight, {-20, 20}, {160, 80}, {{1100, 20}, {1260, 100}}},
    {"Top", Anchor::Top, {0, -10}, {400, 60}, {{440, 650}, {840, 710}}},
    {"Bottom", Anchor::Bottom, {0, 10}, {400, 60}, {{440, 10}, {840, 70}}},
    {"Left", Anchor::Left, {10, 0}, {100, 200}, {{10, 260}, {110, 460}}},
    {"Right", Anchor::Right, {-10, 0}, {100, 200}, {{1170, 260}, {1270, 460}}},
    {"StretchFillsTheParent", Anchor::Stretch, {0, 0}, {0, 0}, {{0, 0}, {1280, 720}}},
    {"StretchWithMargins", Anchor::Stretch, {0, 0}, {-40, -40}, {{20, 20}, {1260, 700}}},
    {"NegativeSizeIsEmpty", Anchor::Center, {0, 0}, {-50, 100}, {{640, 310}, {640, 410}}},
};

class PlaceInTest : public ::testing::TestWithParam<Placement> {};

TEST_P(PlaceInTest, GivesTheRect) {
  const Placement& p = GetParam();
  // TopRight, traced: the parent's corner (1280, 720) plus (-20, -20) gives the maximum (1260,
  // 700), and taking off 160 x 80 gives the minimum (1100, 620). StretchWithMargins is 1280 - 40
  // by 720 - 40, centred, which leaves 20 on each side. A negative width counts as 0, so both x
  // values are 640.
  const Rect rect = PlaceIn({{0, 0}, kReferenceSize}, p.anchor, p.offset, p.size);
  // Exact comparison works because the expected coordinates are whole numbers, which a float holds
  // exactly.
  EXPECT_EQ(rect.min, p.expected.min);
  EXPECT_EQ(rect.max, p.expected.max);
}

INSTANTIATE_TEST_SUITE_P(Anchors, PlaceInTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& param) { return std::string(param.param.name); });

using RectOfTest = UiTest;

TEST_F(RectOfTest, FollowsTheLayoutsOfTheParentsUpToTheCanvas) {
  engine::SceneObject& canvas = MakeCanvas("Canvas");
  // The canvas fills the reference canvas whatever a layout on it says.
  canvas.Add<RectLayout>().width = 10;
  // The top left corner hangs at (0 + 100, 720 - 100), so the panel spans (100, 320) to (500,
  // 620).
  engine::SceneObject& panel = Place("Panel", canvas, Anchor::TopLeft, {100, -100}, {400, 300});
  engine::SceneObject& unlaid = world.CreateObject("Unlaid", &panel);
  engine::SceneObject& inner = Place("Inner", unlaid, Anchor::Stretch, {10, 0}, {-20, -20});
  engine::SceneObject& corner = Place("Corner", inner, Anchor::BottomRight, {0, 0}, {50, 50});

  const Rect panelRect = RectOf(panel);
  EXPECT_EQ(RectOf(canvas).max, kReferenceSize);
  EXPECT_EQ(panelRect.min, glm::vec2(100, 320));
  EXPECT_EQ(panelRect.max, glm::vec2(500, 620));
  EXPECT_EQ(RectOf(unlaid).min, panelRect.min);  // no layout: the parent's rect
  // Inner is 400 - 20 by 300 - 20, centred in the panel at (300, 470) and moved 10 to the right: x
  // 120 to 500, y 330 to 610.
  EXPECT_EQ(RectOf(inner).min, glm::vec2(120, 330));
  EXPECT_EQ(RectOf(inner).max, glm::vec2(500, 610));
  // Corner hangs from Inner's bottom right corner, (500, 330), and so depends on each layout above
  // it being applied.
  EXPECT_EQ(RectOf(corner).min, glm::vec2(450, 330));
  EXPECT_EQ(RectOf(corner).max, glm::vec2(500, 380));
}

TEST_F(RectOfTest, ACanvasInsideAnotherIsLaidOutLikeAnyPiece) {
  engine::SceneObject& canvas = MakeCanvas("Canvas");
  engine::SceneObject& nested = Place("Nested", canvas, Anchor::BottomLeft, {0, 0}, {300, 200});
  nested.Add<Canvas>();
  // Only the outermost canvas takes the whole reference size; the nested one keeps its 300 x 200.
  EXPECT_EQ(RectOf(nested).max, glm::vec2(300, 200));
}

TEST(RectTest, ContainsItsEdges) {
  const Rect rect{{10, 10}, {20, 30}};
  // Both the minimum and the maximum are inside, so two rects that touch both contain their shared
  // edge.
  EXPECT_TRUE(rect.Contains({10, 10}));
  EXPECT_TRUE(rect.Contains({20, 30}));
  EXPECT_TRUE(rect.Contains(rect.Center()));
  EXPECT_FALSE(rect.Contains({9.9f, 15}));
  EXPECT_FALSE(rect.Contains({15, 30.1f}));
}

}  // namespace
}  // namespace ui
