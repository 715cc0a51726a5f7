// The IK pass: once a frame, after the states, routines and delayed calls and before the
// after-frame hooks, for the behaviours with an IK hook on an object whose controller is enabled.

#include "platform/anim/AnimationController.h"
#include "platform/anim/AnimationKit.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"

namespace anim {
namespace {

using engine::HookLog;
using engine::SceneObject;

class IkPassTest : public engine::WorldTest {
 protected:
  IkPassTest() {
    engine::AddRegisteredTypes(registry);
    AnimationKit::Add(world);
  }

  // A figure with a controller and a behaviour that notes its hooks, past its first frame.
  SceneObject& MakeFigure(const std::string& name) {
    SceneObject& figure = Make(name);
    figure.Add<AnimationController>();
    Frames(1);
    Take();
    return figure;
  }
};

TEST_F(IkPassTest, ThePassRunsOnceAFrameAfterRoutinesAndBeforeTheAfterFrameHooks) {
  SceneObject& figure = MakeFigure("Hero");
  engine::Recorder& rec = Rec(figure);
  rec.CallAfter("Ping", 0.0f);
  rec.StartRoutine(engine::NoteAfter(rec, engine::WaitFor::NextFrame, 0.0f, "routine"));
  Take();

  EXPECT_EQ(Frame(), (HookLog{"Hero.OnFrame", "Hero.Ping", "Hero.routine", "Hero.OnIkPass",
                              "Hero.OnAfterFrame"}));
  EXPECT_EQ(Count(Frame(), "Hero.OnIkPass"), 1);
}

TEST_F(IkPassTest, NoPassWithoutAnEnabledControllerOnTheSameActiveObject) {
  struct Case {
    const char* name;
    void (*change)(SceneObject& figure);
  };
  const Case cases[] = {
      {"controller disabled",
       [](SceneObject& f) { f.Get<AnimationController>()->SetEnabled(false); }},
      {"behaviour disabled", [](SceneObject& f) { Rec(f).SetEnabled(false); }},
      {"object inactive", [](SceneObject& f) { f.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& figure = MakeFigure(c.name);
    c.change(figure);
    Take();
    EXPECT_FALSE(Has(Frame(), std::string(c.name) + ".OnIkPass"));
    world.Destroy(figure);
    Frames(1);
  }

  Make("Bare");
  Make("Child", &MakeFigure("Parent"));
  Frames(1);
  const HookLog lines = Frame();
  EXPECT_TRUE(Has(lines, "Parent.OnIkPass"));
  EXPECT_FALSE(Has(lines, "Bare.OnIkPass"));
  EXPECT_FALSE(Has(lines, "Child.OnIkPass"));
}

TEST_F(IkPassTest, AControllerEnabledAgainBringsThePassBack) {
  SceneObject& figure = MakeFigure("Hero");
  auto& controller = *figure.Get<AnimationController>();
  controller.SetEnabled(false);
  EXPECT_FALSE(Has(Frame(), "Hero.OnIkPass"));
  controller.SetEnabled(true);
  EXPECT_TRUE(Has(Frame(), "Hero.OnIkPass"));
}

}  // namespace
}  // namespace anim
