// The weapon selection: the unlocked guns, the hint's 3.5 s, viewing a gun, the forced
// orientation, the texture buttons' finishes and the buttons that only click.

#include "menus/WeaponSelection.h"

#include "MenuFixture.h"
#include "menus/GunFinish.h"
#include "platform/audio/Audio.h"
#include "platform/graphics/MeshRenderer.h"

namespace game {
namespace {

// Builds the screen with four guns and a lock, outline and texture panel for each, matched by
// index. The references are filled in before the first frame, and the screen does its start work
// in that frame, so a test can still store a count or stop time beforehand.
class WeaponSelectionTest : public MenuTest {
 protected:
  WeaponSelectionTest() {
    screen.guns = guns;
    screen.locks = locks;
    screen.outlines = outlines;
    screen.texturesObjects = textures;
    screen.hint = hint;
  }

  // Stops the click after reading it, so that the next call reports only a click made since this
  // one.
  bool ClickedOnce() {
    const bool played = click.IsPlaying();
    click.Stop();
    return played;
  }
  // An active lock object means a locked gun, so the unlocked guns are counted as the inactive
  // locks.
  int Open() const {
    int open = 0;
    for (const auto& lock : locks) open += Active(lock) ? 0 : 1;
    return open;
  }

  std::vector<engine::ObjectRef> guns{MakeObject("Pistol"), MakeObject("Smg", false),
                                      MakeObject("Revolver", false), MakeObject("Shotgun", false)};
  std::vector<engine::ObjectRef> locks = MakeObjects("Lock", 4, true);
  std::vector<engine::ObjectRef> outlines = MakeObjects("Outline", 4, false);
  std::vector<engine::ObjectRef> textures = MakeObjects("Textures", 4, false);
  engine::ObjectRef hint = MakeObject("Hint", false);
  WeaponSelection& screen = world.CreateObject("WeaponSelection").Add<WeaponSelection>();
};

TEST_F(WeaponSelectionTest, ItsStartFreesTimeAndSoundThatTheLevelLeftStopped) {
  world.SetTimeScale(0.0f);
  audio::Audio::Of(world).SetPaused(true);
  Frames(1);
  EXPECT_EQ(world.Time().timeScale, 1.0f);
  EXPECT_FALSE(audio::Audio::Of(world).Paused());
}

TEST_F(WeaponSelectionTest, TheFirstVisitUnlocksTwoGunsAndAStoredCountIsKept) {
  // Nothing is stored yet, so the start writes the default count of 2 and hides two of the four
  // locks.
  Frames(1);
  EXPECT_EQ(Stored("weapon"), 2);
  EXPECT_EQ(Open(), 2);
  EXPECT_EQ(device.GetSleepTimeout(), device::SleepTimeout::NeverSleep);
}

TEST_F(WeaponSelectionTest, AStoredCountOfFourOpensFourLocks) {
  Store("weapon", 4);
  Frames(1);
  EXPECT_EQ(Stored("weapon"), 4);
  EXPECT_EQ(Open(), 4);
}

TEST_F(WeaponSelectionTest, AStoredCountFarPastTheGunsOpensEveryLockAndIsLeftAsItIs) {
  // The count is bounded by the number of locks when they are opened, but the stored value is not
  // cut down to 4.
  Store("weapon", 10'000'000);
  Frames(1);
  EXPECT_EQ(Open(), 4);
  EXPECT_EQ(Stored("weapon"), 10'000'000);
}

TEST_F(WeaponSelectionTest, TheHintStandsInForTheFirstGunFor3Point5Seconds) {
  Frames(1);
  EXPECT_TRUE(Active(hint));
  EXPECT_FALSE(Active(guns[0]));
  // 3.45 s falls just short of the hint's 3.5 s, and the further 0.1 s carries it past.
  RunSeconds(3.45f);
  EXPECT_TRUE(Active(hint));
  RunSeconds(0.1f);
  EXPECT_FALSE(Active(hint));
  EXPECT_TRUE(Active(guns[0]));
}

TEST_F(WeaponSelectionTest, AGunChosenDuringTheHintShowsAndTheFirstGunJoinsItWhenTheHintGoes) {
  Frames(1);
  screen.ChooseWeapon(3);  // locked: it can still be viewed
  EXPECT_TRUE(ClickedOnce()) << "the click comes from the scene's \"ClickSound\"";
  EXPECT_EQ(ActiveFlags(guns), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(ActiveFlags(textures), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(ActiveFlags(outlines), (std::vector<bool>{false, false, false, true}));
  // The end of the hint shows gun 0 without hiding the gun already chosen, so 0 and 3 are both on
  // show. The next ChooseWeapon hides every gun but its own.
  RunSeconds(3.6f);
  EXPECT_EQ(ActiveFlags(guns), (std::vector<bool>{true, false, false, true}));
  screen.ChooseWeapon(1);
  EXPECT_EQ(ActiveFlags(guns), (std::vector<bool>{false, true, false, false}));
}

TEST_F(WeaponSelectionTest, TheOrientationIsForcedBackToLandscapeLeftEveryFrame) {
  Frames(1);
  device.SetOrientation(device::ScreenOrientation::Portrait);
  Frames(1);
  EXPECT_EQ(device.GetOrientation(), device::ScreenOrientation::LandscapeLeft);
}

TEST_F(WeaponSelectionTest, SelectAndEquipOnlyClickAndBackLeavesForTheMainMenu) {
  Frames(1);
  screen.BtnSelect();
  EXPECT_TRUE(ClickedOnce());
  // The guns have no GunFinish in this test, yet the button still clicks. It leaves the texture
  // panels alone, as the check on their flags shows.
  screen.ChooseWeaponTexture(2);
  EXPECT_TRUE(ClickedOnce());
  // WeaponEquiped makes no click of its own, and ClickedOnce has already stopped the earlier one.
  screen.WeaponEquiped();
  EXPECT_FALSE(ClickedOnce());
  EXPECT_EQ(ActiveFlags(textures), std::vector<bool>(4, false));
  HoldBack(true);
  Frames(1);
  EXPECT_EQ(world.ActiveScene().name, "0_MainMenu");
}

// Each gun wears its texture sets through its finish: a texture button dresses the gun on show,
// and only that one.
TEST_F(WeaponSelectionTest, ATextureButtonDressesTheGunOnShowInThatSet) {
  // The plain colour differs from both tints, so an untouched gun can be told from a dressed one.
  const glm::vec3 kPlain(0.5f);
  const std::vector<glm::vec3> kTints{{0.1f, 0.1f, 0.1f}, {0.9f, 0.7f, 0.2f}};
  std::vector<graphics::MeshRenderer*> bodies;
  for (const engine::ObjectRef& gun : guns) {
    engine::SceneObject& body = world.CreateObject(gun->Name() + "Body", gun.Get());
    bodies.push_back(&body.Add<graphics::MeshRenderer>());
    bodies.back()->color = kPlain;
    GunFinish& finish = gun->Add<GunFinish>();
    finish.parts = {engine::ObjectRef(body)};
    finish.tints = kTints;
  }
  const auto colourOf = [&](size_t gun) {
    return glm::vec3(bodies[gun]->FirstMaterial()->Color());
  };
  // Lets the hint run out first. Otherwise its end could bring gun 0 into view beside gun 2, and
  // gun 2 would no longer be the only one on show.
  RunSeconds(WeaponSelection::kHintSeconds + 0.1f);
  screen.ChooseWeapon(2);
  screen.ChooseWeaponTexture(1);
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(colourOf(2), kTints[1]);
  EXPECT_EQ(colourOf(0), kPlain) << "a hidden gun keeps its finish";
  screen.ChooseWeaponTexture(0);
  EXPECT_EQ(colourOf(2), kTints[0]);
  // The finish has sets 0 and 1 only. Set 5 reports an error and the gun keeps set 0, the last
  // valid choice.
  screen.ChooseWeaponTexture(5);
  EXPECT_EQ(TakeErrors().size(), 1u) << "a set the gun does not have";
  EXPECT_EQ(colourOf(2), kTints[0]);
}

TEST_F(WeaponSelectionTest, AGunThatIsNotThereIsRefused) {
  Frames(1);
  // The guns are numbered 0 to 3, so 4 is the first number out of range. It gives one error, no
  // click and no change of view: all the guns are hidden because the hint still stands in for the
  // first.
  screen.ChooseWeapon(4);
  EXPECT_FALSE(ClickedOnce());
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(ActiveFlags(guns), (std::vector<bool>{false, false, false, false}));
}

}  // namespace
}  // namespace game
