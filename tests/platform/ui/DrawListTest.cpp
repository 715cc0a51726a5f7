// What the screen draws, in which order, and what a touch lands on.

#include "platform/ui/DrawList.h"

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

namespace ui {
namespace {

using ::testing::ElementsAre;

// Builds small scenes and compares the flat list that ElementsInDrawOrder makes of them, from back
// to front, by the names of the objects. The same order decides touches: TouchTarget gives the
// last element at a point that catches touches, and ButtonAt the button there, if there is one. An
// object gives one element even when it has both an image and a text.
std::vector<std::string> Names(const std::vector<Element>& elements) {
  std::vector<std::string> names;
  for (const Element& e : elements) names.push_back(e.object->Name());
  return names;
}

using DrawListTest = UiTest;

// Top is made first but has sort order 5, so it comes last. Back and Level share order 0 and keep
// the order in which they were made. A parent comes before its children, and Child before Panel's
// sibling.
TEST_F(DrawListTest, CanvasesDrawBySortOrderEachDepthFirst) {
  engine::SceneObject& top = MakeCanvas("Top", 5);
  Cover("TopPanel", top);
  engine::SceneObject& back = MakeCanvas("Back", 0);
  engine::SceneObject& panel = Cover("Panel", back);
  Cover("Child", panel).Add<Text>();
  Cover("Sibling", back);
  MakeCanvas("Level", 0).Add<Image>();
  world.CreateObject("Plain", &back);  // nothing to draw

  EXPECT_THAT(Names(ElementsInDrawOrder(world)),
              ElementsAre("Panel", "Child", "Sibling", "Level", "TopPanel"));
}

TEST_F(DrawListTest, HiddenPiecesAreLeftOut) {
  engine::SceneObject& canvas = MakeCanvas("Canvas");
  engine::SceneObject& inactive = Cover("Inactive", canvas);
  Cover("UnderInactive", inactive);
  inactive.SetActive(false);
  Cover("ImageOff", canvas).Get<Image>()->SetEnabled(false);
  engine::SceneObject& nested = Cover("Nested", canvas);
  // Nested has an image of its own; its disabled canvas hides that image along with everything
  // below it.
  nested.Add<Canvas>().SetEnabled(false);
  Cover("UnderDisabledCanvas", nested);
  Cover("Shown", canvas);
  MakeCanvas("Off").Get<Canvas>()->SetEnabled(false);

  EXPECT_THAT(Names(ElementsInDrawOrder(world)), ElementsAre("Shown"));
}

TEST_F(DrawListTest, CanvasGroupsMultiplyTheirAlphaAndCanLetTouchesThrough) {
  engine::SceneObject& canvas = MakeCanvas("Canvas");
  engine::SceneObject& outer = Cover("Outer", canvas);
  outer.Add<CanvasGroup>().alpha = 0.5f;
  engine::SceneObject& inner = Cover("Inner", outer);
  CanvasGroup& group = inner.Add<CanvasGroup>();
  group.alpha = 0.5f;
  group.blocksInput = false;
  Cover("Leaf", inner);
  Place("Label", canvas, Anchor::Center, {0, 0}, {10, 10}).Add<Text>();

  const auto elements = ElementsInDrawOrder(world);
  // Depth first, the indices are Outer 0, Inner 1, Leaf 2 and Label 3.
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_FLOAT_EQ(elements[0].groupAlpha, 0.5f);
  EXPECT_TRUE(elements[0].catchesTouches);
  // 0.5 from Outer times 0.5 from Inner's own group.
  EXPECT_FLOAT_EQ(elements[1].groupAlpha, 0.25f);
  EXPECT_FALSE(elements[1].catchesTouches);
  EXPECT_FALSE(elements[2].catchesTouches);  // under a group that lets touches through
  EXPECT_FALSE(elements[3].catchesTouches);  // texts are labels
}

TEST_F(DrawListTest, ATouchLandsOnTheLastCatcherDrawnThere) {
  engine::SceneObject& canvas = MakeCanvas("Canvas");
  engine::SceneObject& background = Cover("Background", canvas);
  engine::SceneObject& left = Place("Left", canvas, Anchor::Left, {0, 0}, {100, 100});
  left.Add<Image>();
  Place("Label", left, Anchor::Stretch, {0, 0}, {0, 0}).Add<Text>();

  // Left spans x 0 to 100 and y 310 to 410, and it is drawn after the background, which also
  // covers this point.
  EXPECT_EQ(TouchTarget(world, {50, 360}), &left);  // the label lets it through
  EXPECT_EQ(TouchTarget(world, {640, 360}), &background);
  // The reference canvas is 1280 wide, so this point is outside even the background.
  EXPECT_EQ(TouchTarget(world, {2000, 360}), nullptr);
  // The touch lands on Left, but neither it nor its parents have a Button.
  EXPECT_EQ(ButtonAt(world, {50, 360}), nullptr);
}

}  // namespace
}  // namespace ui
