// A round on-screen button reaching the behaviour it stands for, once a press, and a press that
// switches characters not bouncing back through the call that the switch brings on.

#include "arms/ControlButtonCall.h"

#include "HeroWeaponsFixture.h"
#include "platform/engine/Describe.h"

namespace game {
namespace {

// Swaps which of two objects is shown, as the character switch does.
class SwapDouble : public engine::Behaviour {
 public:
  engine::ObjectRef hide;
  engine::ObjectRef show;
  int swaps = 0;
  void Swap() {
    ++swaps;
    hide->SetActive(false);
    show->SetActive(true);
  }
  ENGINE_DESCRIBE(SwapDouble) { ENGINE_METHOD(Swap); }
};

class ControlButtonCallTest : public HeroWeaponsTest {
 protected:
  ControlButtonCallTest() { registry.Add<SwapDouble>("SwapDouble"); }

  // A swap on a new object `name`, from `from` to `to`.
  SwapDouble& SwapOn(const char* name, engine::SceneObject& from, engine::SceneObject& to) {
    SwapDouble& swap = world.CreateObject(name).Add<SwapDouble>();
    swap.hide = engine::ObjectRef(&from);
    swap.show = engine::ObjectRef(&to);
    return swap;
  }

  // A call on `on` for the kit's "Switch" that runs `swap` on `swapper`.
  static void CallOn(engine::SceneObject& on, engine::SceneObject& swapper) {
    auto& call = on.Add<ControlButtonCall>();
    call.button = "Switch";
    call.onPress = {engine::ObjectRef(&swapper), "SwapDouble", "Swap", {}};
  }
  void Press() {
    joystick.SetButton("Switch", true);
    Frames(1);
    joystick.SetButton("Switch", false);
    Frames(1);
  }
};

TEST_F(ControlButtonCallTest, EachPressOfItsButtonCallsOnceAndOnlyWhileItsObjectIsActive) {
  engine::SceneObject& hero = world.CreateObject("Hero");
  engine::SceneObject& other = world.CreateObject("Other");
  SwapDouble& swap = SwapOn("ToBike", other, other);
  CallOn(hero, swap.Object());
  Frames(1);
  joystick.SetButton("Switch", true);
  Frames(5);
  EXPECT_EQ(swap.swaps, 1) << "held down is one press";
  joystick.SetButton("Switch", false);
  Frames(1);
  hero.SetActive(false);
  Press();
  EXPECT_EQ(swap.swaps, 1);
}

TEST_F(ControlButtonCallTest, ThePressThatSwitchesCharactersIsNotTakenUpByTheOneSwitchedTo) {
  engine::SceneObject& hero = world.CreateObject("Hero");
  engine::SceneObject& bike = world.CreateObject("Bike");
  SwapDouble& there = SwapOn("ToBike", hero, bike);
  SwapDouble& back = SwapOn("ToHero", bike, hero);
  // The bike's call comes after the hero's in the frame, as in the level scene.
  CallOn(hero, there.Object());
  CallOn(bike, back.Object());
  Frames(1);
  bike.SetActive(false);  // after its first frame, so its call has started
  Frames(1);
  for (int round = 1; round <= 2; ++round) {
    Press();
    EXPECT_TRUE(bike.ActiveSelf()) << "round " << round;
    EXPECT_EQ(there.swaps, round);
    EXPECT_EQ(back.swaps, round - 1);
    Press();
    EXPECT_TRUE(hero.ActiveSelf()) << "round " << round;
    EXPECT_EQ(back.swaps, round);
  }
}

}  // namespace
}  // namespace game
