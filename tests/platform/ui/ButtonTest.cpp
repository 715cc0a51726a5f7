// Buttons: a press calls its bindings with their arguments; a hidden or covered button cannot be
// pressed.

#include "platform/ui/Button.h"

#include "UiFixture.h"
#include "platform/ui/ActiveSwitch.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"

namespace ui {
namespace {

// Presses buttons in scenes arranged by each test and checks what the press reached. A button's
// onClick bindings call Count on one shared receiver, which logs the call and adds the argument to
// hits, so hits is a sum and not a number of presses. The table of surroundings puts panels,
// groups and canvases around one button and expects CanPress and Press to agree. Later tests find
// buttons by a point on the screen, and let bindings change the scene during a press.
class ButtonTest : public UiTest {
 public:
  engine::CallBinding CountBy(int n) {
    return {engine::ObjectRef(receiver), "Recorder", "Count", n};
  }

  engine::SceneObject& receiver = Make("Receiver");
  engine::SceneObject& canvas = MakeCanvas("Canvas");
};

TEST_F(ButtonTest, APressCallsEveryBindingInOrderWithItsArgument) {
  Button& button = MakeButton("Play", canvas);
  button.onClick = {CountBy(2), CountBy(5)};
  // Empties the log of anything recorded while the scene was built, so that the next Take holds
  // only the calls of this press.
  Take();
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(Take(), (engine::HookLog{"Receiver.Count(2)", "Receiver.Count(5)"}));
  // 2 + 5, the sum of both arguments.
  EXPECT_EQ(Rec(receiver).hits, 7);
}

// How the scene around a button decides whether it can be pressed.
struct Surroundings {
  const char* name;
  // Runs after the button is made, so what it adds to the canvas is drawn over the button unless
  // it changes the order.
  std::function<void(ButtonTest&, Button&)> arrange;
  bool pressable;
};

class ButtonCoverTest : public ButtonTest, public ::testing::WithParamInterface<Surroundings> {};

TEST_P(ButtonCoverTest, DecidesWhetherItCanBePressed) {
  Button& button = MakeButton("Button", canvas);
  button.onClick = {CountBy(1)};
  GetParam().arrange(*this, button);
  Take();
  EXPECT_EQ(button.CanPress(), GetParam().pressable);
  EXPECT_EQ(button.Press(), GetParam().pressable);
  // A refused press must not only return false but also leave the bindings uncalled.
  EXPECT_EQ(Rec(receiver).hits, GetParam().pressable ? 1 : 0);
}

// What counts is what catches a touch at the button's centre: a later image blocks it unless it is
// off, inactive or in a group that lets touches through. The same group setting on the button
// itself makes it unpressable, as it no longer catches the touch. A button under no canvas at all
// can still be pressed, while one on a disabled canvas cannot.
const Surroundings kSurroundings[] = {
    {"Alone", [](ButtonTest&, Button&) {}, true},
    {"UnderAPanelDrawnAfterIt", [](ButtonTest& t, Button&) { t.Cover("Panel", t.canvas); }, false},
    {"BesideAPanelThatMissesItsCentre",
     [](ButtonTest& t, Button&) {
       // The panel spans x 0 to 300 over the full height, while the button's centre is at x 640.
       t.Place("Panel", t.canvas, Anchor::Left, {0, 0}, {300, 720}).Add<Image>();
     },
     true},
    {"OverAPanelDrawnBeforeIt",
     [](ButtonTest& t, Button& b) {
       t.Cover("Backdrop", t.canvas);
       // Children draw in order, and the button was made before the backdrop. Leaving the canvas
       // and coming back moves it to the end.
       b.Object().SetParent(nullptr);
       b.Object().SetParent(&t.canvas);  // now the last child: drawn over the backdrop
     },
     true},
    {"UnderAPanelThatLetsTouchesThrough",
     [](ButtonTest& t, Button&) {
       t.Cover("Fade", t.canvas).Add<CanvasGroup>().blocksInput = false;
     },
     true},
    {"UnderAPanelWhoseImageIsOff",
     [](ButtonTest& t, Button&) { t.Cover("Fade", t.canvas).Get<Image>()->SetEnabled(false); },
     true},
    {"UnderAnInactivePanel",
     [](ButtonTest& t, Button&) { t.Cover("Dialog", t.canvas).SetActive(false); }, true},
    {"UnderItsOwnLabelAndLock",
     [](ButtonTest& t, Button& b) {
       // Both pieces are drawn over the button and have an image, but as its children they count
       // as part of it and do not block it.
       t.Cover("Label", b.Object()).Add<Text>();
       t.Cover("Lock", b.Object());
     },
     true},
    {"UnderAFadePanelOnACanvasDrawnLater",
     [](ButtonTest& t, Button&) { t.Cover("Fade", t.MakeCanvas("FadeCanvas", 10)); }, false},
    {"OverAPanelOnACanvasDrawnEarlier",
     [](ButtonTest& t, Button&) { t.Cover("Behind", t.MakeCanvas("Behind", -1)); }, true},
    {"InAGroupThatLetsTouchesThrough",
     [](ButtonTest&, Button& b) { b.Object().Add<CanvasGroup>().blocksInput = false; }, false},
    {"OnADisabledCanvas", [](ButtonTest& t, Button&) { t.canvas.Get<Canvas>()->SetEnabled(false); },
     false},
    {"OnAnInactiveObject", [](ButtonTest&, Button& b) { b.Object().SetActive(false); }, false},
    {"UnderAnInactiveParent", [](ButtonTest& t, Button&) { t.canvas.SetActive(false); }, false},
    {"Disabled", [](ButtonTest&, Button& b) { b.SetEnabled(false); }, false},
    {"NotInteractable", [](ButtonTest&, Button& b) { b.interactable = false; }, false},
    {"OnNoCanvas", [](ButtonTest&, Button& b) { b.Object().SetParent(nullptr); }, true},
};

INSTANTIATE_TEST_SUITE_P(Surroundings, ButtonCoverTest, ::testing::ValuesIn(kSurroundings),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ButtonTest, ATouchPressesTheButtonUnderItThroughItsLabel) {
  Button& left = MakeButton("Left", canvas, {-300, 0});
  Button& right = MakeButton("Right", canvas, {300, 0});
  Cover("Label", right.Object()).Add<Text>();
  const glm::vec2 centre = kReferenceSize * 0.5f;
  // The centre is (640, 360), so the buttons stand at x 340 and 940. Between them the canvas has
  // no image to hit, hence no button.
  EXPECT_EQ(ButtonAt(world, centre + glm::vec2(-300, 0)), &left);
  EXPECT_EQ(ButtonAt(world, centre + glm::vec2(300, 0)), &right);
  EXPECT_EQ(ButtonAt(world, centre), nullptr);
}

TEST_F(ButtonTest, ItsBindingsShowAHiddenPanelAndHideItAgain) {
  engine::SceneObject& panel = Place("Panel", canvas, Anchor::Top, {0, 0}, {400, 200});
  panel.SetActive(false);
  // The switch sits on the panel it shows, which is inactive at the first press, so a binding must
  // reach components on inactive objects too.
  panel.Add<ActiveSwitch>();
  Button& show = MakeButton("Show", canvas, {-300, 0});
  Button& hide = MakeButton("Hide", canvas, {300, 0});
  show.onClick = {{engine::ObjectRef(panel), "ActiveSwitch", "Activate", {}}, CountBy(1)};
  hide.onClick = {{engine::ObjectRef(panel), "ActiveSwitch", "Deactivate", {}}};
  EXPECT_TRUE(show.Press());
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(Rec(receiver).hits, 1) << "the bindings after it still run";
  EXPECT_TRUE(show.Press());
  EXPECT_TRUE(panel.ActiveSelf()) << "showing a panel that shows leaves it up";
  EXPECT_TRUE(hide.Press());
  EXPECT_FALSE(panel.ActiveSelf());
  // A binding finds its component and method by name, so an empty error list shows that these
  // names were found.
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ButtonTest, AHandlerThatDestroysItsButtonStillRunsTheRestOfThePress) {
  Button& button = MakeButton("Button", canvas);
  // The hook runs inside the first binding's call, so the button is destroyed while its own press
  // is under way.
  Rec(receiver).onHook = [&](engine::Recorder&, std::string_view hook) {
    if (hook == "Count(1)") world.Destroy(button.Object());
  };
  button.onClick = {CountBy(1), CountBy(2)};
  EXPECT_TRUE(button.Press());
  // 1 + 2: the second binding ran although its button had been destroyed. The test does not touch
  // the button after the press, as it may be gone by then.
  EXPECT_EQ(Rec(receiver).hits, 3);
}

}  // namespace
}  // namespace ui
