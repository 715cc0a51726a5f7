// The keyboard and controller focus: spatial moves between the buttons a player could press,
// dialogs that hold it, and presses that go as a click goes.

#include "platform/ui/ButtonFocus.h"

#include "UiFixture.h"
#include "platform/ui/FocusScope.h"

namespace ui {
namespace {

// Lays out seven buttons on one canvas and drives a ButtonFocus over them by moves, holds and
// releases. Measured from the middle of the canvas, the levels stand at x -230, 0 and 230 in rows
// at y 115 and -35, with Start at (0, -250), so Level5 lies nearest the middle. Tests walk the
// focus with FocusOn, change the scene around it, then read FocusedName or what the receiver
// counted. Each of the seven buttons adds 1 to the same receiver, so a count of 0 means that none
// of them was pressed.
class ButtonFocusTest : public UiTest {
 public:
  ButtonFocusTest() {
    // A grid of three by two, as the level selection lays out its levels, and a wide button
    // under it.
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        const glm::vec2 at(-230.0f + 230.0f * static_cast<float>(column),
                           115.0f - 150.0f * static_cast<float>(row));
        const std::string name = "Level" + std::to_string(row * 3 + column + 1);
        MakeButton(name, canvas, at).onClick = {Count()};
      }
    }
    MakeButton("Start", canvas, {0, -250}).onClick = {Count()};
  }

  engine::World& World() { return world; }
  engine::CallBinding Count() { return {engine::ObjectRef(receiver), "Recorder", "Count", 1}; }
  Button& ButtonOf(const char* name) { return *world.Find(name)->Get<Button>(); }
  std::string FocusedName() {
    Button* button = focus.Focused(world);
    return button ? button->Object().Name() : "none";
  }
  // The focus on `name`: shown, then walked there from the middle, up or down first.
  void FocusOn(const char* name) {
    // A hidden focus needs one move just to appear, and it appears on Level5. For Level1 the walk
    // then goes Up to Level2, as 115 > -35, and Left at equal height.
    focus.Move(world, FocusMove::Up);
    // The bound of eight steps ends a walk that gets stuck, which would otherwise loop for ever;
    // the assertion below then fails. That assertion leaves only this helper, so the calling test
    // still runs on.
    for (int step = 0; step < 8 && FocusedName() != name; ++step) {
      const glm::vec2 to = RectOf(*world.Find(name)).Center();
      const glm::vec2 at = RectOf(focus.Focused(world)->Object()).Center();
      focus.Move(world, to.y > at.y   ? FocusMove::Up
                        : to.y < at.y ? FocusMove::Down
                        : to.x < at.x ? FocusMove::Left
                                      : FocusMove::Right);
    }
    ASSERT_EQ(FocusedName(), name);
  }

  // These members are initialised before the constructor body runs, and the body needs them: it
  // hangs buttons on the canvas and binds them to the receiver.
  engine::SceneObject& receiver = Make("Receiver");
  engine::SceneObject& canvas = MakeCanvas("Canvas");
  ButtonFocus focus;
};

TEST_F(ButtonFocusTest, StaysHiddenUntilTheFirstMoveWhichShowsItInTheMiddle) {
  EXPECT_EQ(FocusedName(), "none");
  // The direction of a showing move does not count: Left here and Right after Hide both end on
  // Level5, and neither steps on from it.
  focus.Move(world, FocusMove::Left);
  EXPECT_EQ(FocusedName(), "Level5");
  focus.Hide();
  EXPECT_EQ(FocusedName(), "none");
  focus.Move(world, FocusMove::Right);
  EXPECT_EQ(FocusedName(), "Level5");
}

struct Step {
  const char* from;
  FocusMove move;
  const char* to;
};

class ButtonFocusMoveTest : public ButtonFocusTest, public ::testing::WithParamInterface<Step> {};

TEST_P(ButtonFocusMoveTest, GoesToTheNearestButtonThatWay) {
  FocusOn(GetParam().from);
  focus.Move(world, GetParam().move);
  EXPECT_EQ(FocusedName(), GetParam().to);
}

// A target need not be straight ahead: Start lies 215 below Level4 but 230 to its right, and Down
// still reaches it.
const Step kSteps[] = {
    {"Level1", FocusMove::Right, "Level2"},
    {"Level2", FocusMove::Right, "Level3"},
    {"Level3", FocusMove::Left, "Level2"},
    {"Level1", FocusMove::Down, "Level4"},
    {"Level5", FocusMove::Up, "Level2"},
    {"Level5", FocusMove::Down, "Start"},
    {"Level4", FocusMove::Down, "Start"},
    {"Start", FocusMove::Up, "Level5"},
    // Nothing lies that way: the focus stays.
    {"Level3", FocusMove::Right, "Level3"},
    {"Level2", FocusMove::Up, "Level2"},
    {"Start", FocusMove::Down, "Start"},
};
INSTANTIATE_TEST_SUITE_P(Grid, ButtonFocusMoveTest, ::testing::ValuesIn(kSteps));

TEST_F(ButtonFocusTest, SkipsButtonsThatCannotBePressed) {
  // Three separate ways to be unpressable: the button's own flag, an inactive object and a
  // disabled component.
  ButtonOf("Level2").interactable = false;
  world.Find("Level3")->SetActive(false);
  ButtonOf("Level6").SetEnabled(false);
  FocusOn("Level1");
  // With Level2 and Level3 out, Level5 is the nearest button further right, though it lies a row
  // lower. From there only Level6 and Level3 lie to the right, so the next move stays.
  focus.Move(world, FocusMove::Right);
  EXPECT_EQ(FocusedName(), "Level5");
  focus.Move(world, FocusMove::Right);
  EXPECT_EQ(FocusedName(), "Level5");
}

TEST_F(ButtonFocusTest, LeavesButtonsUnderACoverForThePopupOverThem) {
  FocusOn("Level1");
  engine::SceneObject& popups = MakeCanvas("Popups", 5);
  engine::SceneObject& pause = Cover("PauseMenu", popups);
  MakeButton("Menu", pause, {-120, 0});
  MakeButton("Resume", pause, {120, 0});
  // No move is needed: once its button is covered, the focus passes to one that can be pressed.
  // Menu and Resume are equally far from the middle, and Menu, made first, gets it.
  EXPECT_EQ(FocusedName(), "Menu");
  focus.Move(world, FocusMove::Right);
  EXPECT_EQ(FocusedName(), "Resume");
  focus.Move(world, FocusMove::Right);
  EXPECT_EQ(FocusedName(), "Resume");
  pause.SetActive(false);
  // The focus starts again from the middle and does not return to Level1, where it was before the
  // popup.
  EXPECT_EQ(FocusedName(), "Level5");
}

TEST_F(ButtonFocusTest, ADialogWithAFocusScopeHoldsItThoughButtonsBesideItCouldBeClicked) {
  engine::SceneObject& dialog = Place("ExitDialog", canvas, Anchor::Top, {0, 0}, {560, 200});
  dialog.Add<Image>();
  dialog.Add<FocusScope>();
  MakeButton("No", dialog, {-120, 0});
  MakeButton("Yes", dialog, {120, 0});
  // The dialog hangs at the top and leaves Start uncovered, so it is the scope, not a cover, that
  // keeps the focus inside.
  ASSERT_TRUE(ButtonOf("Start").CanPress());
  focus.Move(world, FocusMove::Down);
  EXPECT_EQ(FocusedName(), "No");
  focus.Move(world, FocusMove::Down);
  EXPECT_EQ(FocusedName(), "No");
  // Only No and Yes count while the scope is active; without it the six levels and Start are back,
  // which makes seven.
  EXPECT_EQ(FocusableButtons(world).size(), 2u);
  dialog.SetActive(false);
  EXPECT_EQ(FocusableButtons(world).size(), 7u);
}

TEST_F(ButtonFocusTest, PressesTheFocusedButtonOnTheReleaseOnce) {
  FocusOn("Level1");
  focus.Hold(world);
  EXPECT_TRUE(focus.Held());
  EXPECT_EQ(Rec(receiver).hits, 0);
  EXPECT_EQ(focus.Release(world), &ButtonOf("Level1"));
  EXPECT_EQ(Rec(receiver).hits, 1);
  // The first release uses up the hold, so a second one finds nothing to press.
  EXPECT_EQ(focus.Release(world), nullptr);
  EXPECT_EQ(Rec(receiver).hits, 1);
}

TEST_F(ButtonFocusTest, TheFirstHoldOnlyShowsTheFocus) {
  focus.Hold(world);
  EXPECT_FALSE(focus.Held());
  EXPECT_EQ(focus.Release(world), nullptr);
  EXPECT_EQ(FocusedName(), "Level5");
  EXPECT_EQ(Rec(receiver).hits, 0);
}

// What happens between the hold and the release that lets the button go unpressed.
struct Interruption {
  const char* name;
  std::function<void(ButtonFocusTest&)> act;
};

class ButtonFocusLetGoTest : public ButtonFocusTest,
                             public ::testing::WithParamInterface<Interruption> {};

TEST_P(ButtonFocusLetGoTest, PressesNothing) {
  FocusOn("Level1");
  focus.Hold(world);
  GetParam().act(*this);
  // Where the focus has passed to another button, that one must not be pressed in place of Level1
  // either.
  EXPECT_EQ(focus.Release(world), nullptr);
  EXPECT_EQ(Rec(receiver).hits, 0);
}

const Interruption kInterruptions[] = {
    {"TheFocusMoved", [](ButtonFocusTest& t) { t.focus.Move(t.World(), FocusMove::Right); }},
    {"ThePointerTookOver", [](ButtonFocusTest& t) { t.focus.Hide(); }},
    {"TheButtonWasCovered", [](ButtonFocusTest& t) { t.Cover("Panel", t.MakeCanvas("Over", 3)); }},
    {"TheButtonWasHidden", [](ButtonFocusTest& t) { t.World().Find("Level1")->SetActive(false); }},
};
INSTANTIATE_TEST_SUITE_P(Interruptions, ButtonFocusLetGoTest, ::testing::ValuesIn(kInterruptions),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ui
