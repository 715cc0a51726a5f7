// The mode selection: how the light bars fill, which outline shows, what Select writes and when
// it loads, the loading panel by network, and the fade it asks for.

#include "menus/ModeSelection.h"

#include "MenuFixture.h"
#include "platform/audio/Audio.h"
#include "platform/ui/CanvasGroup.h"

namespace game {
namespace {

// Drives the mode selection through BtnMode and BtnSelect and reads the results from image fills,
// active flags, the game manager and the active scene. BtnMode only changes the choice on the
// screen, whose light then fills frame by frame; BtnSelect writes the mode, shows one of two
// loading panels and starts a wait of 4 seconds before the load. Most tests run one frame first,
// so that the screen's start is over before a handler is called. Once the new scene is in, the
// bars and panels are gone and only the world may be asked.
class ModeSelectionTest : public MenuTest {
 protected:
  ModeSelectionTest() {
    screen.lights = lights;
    screen.outlines = outlines;
    screen.loadingMenu = loadingMenu;
    screen.Filling = filling;
    screen.loadingAd = loadingAd;
    screen.FillingAd = fillingAd;
    screen.click = &click;
  }

  // In the order land, air, water, so comparing the whole list also proves that no other light
  // moved.
  std::vector<float> Fills() const {
    std::vector<float> out;
    for (const auto& light : lights) out.push_back(FillOf(light));
    return out;
  }
  bool ClickedOnce() {
    const bool played = click.IsPlaying();
    click.Stop();
    return played;
  }

  // Three lights serve four entries: the boss entry has an outline but no light of its own.
  std::vector<engine::ObjectRef> lights{MakeBar("LandLight"), MakeBar("AirLight"),
                                        MakeBar("WaterLight")};
  std::vector<engine::ObjectRef> outlines = MakeObjects("Outline", 4, false);
  engine::ObjectRef loadingMenu = MakeObject("LoadingMenu", false);
  engine::ObjectRef filling = MakeBar("Filling");
  engine::ObjectRef loadingAd = MakeObject("LoadingAd", false);
  engine::ObjectRef fillingAd = MakeBar("FillingAd");
  ModeSelection& screen = world.CreateObject("ModeSelection").Add<ModeSelection>();
};

TEST_F(ModeSelectionTest, ItsStartFreesTimeAndSoundThatTheLevelLeftStopped) {
  world.SetTimeScale(0.0f);
  audio::Audio::Of(world).SetPaused(true);
  Frames(1);
  EXPECT_EQ(world.Time().timeScale, 1.0f);
  EXPECT_FALSE(audio::Audio::Of(world).Paused());
}

TEST_F(ModeSelectionTest, TheLandLightFillsFromItsSceneFillAt0Point8ASecondAndStopsFull) {
  lights[0]->Get<ui::Image>()->SetFillAmount(0.2f);
  Frames(1);
  RunSeconds(0.5f);
  // The starting frame already fills, hence the extra 1/60 s: 0.2 + 0.8 * 0.5167 is about 0.613. A
  // further second would reach 1.41 if the fill did not stop at 1.
  EXPECT_NEAR(FillOf(lights[0]), 0.2f + 0.8f * (0.5f + 1.0f / 60.0f), 1e-3f);
  RunSeconds(1.0f);
  EXPECT_EQ(Fills(), (std::vector<float>{1.0f, 0.0f, 0.0f}));
}

TEST_F(ModeSelectionTest, ChoosingAnEntryClicksEmptiesEveryLightAndOutlinesOnlyThatEntry) {
  lights[0]->Get<ui::Image>()->SetFillAmount(0.7f);
  Frames(1);
  screen.BtnMode(2);
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(Fills(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(ActiveFlags(outlines), (std::vector<bool>{false, true, false, false}));
  RunSeconds(1.25f);  // and a frame: the sum of frame times falls a hair short of 1
  Frames(1);
  EXPECT_EQ(Fills(), (std::vector<float>{0.0f, 1.0f, 0.0f}));
  screen.BtnMode(2);  // again: the air light starts over
  Frames(1);
  // One frame's worth, about 0.013; a light that had not been emptied would still read 1.
  EXPECT_NEAR(FillOf(lights[1]), 0.8f / 60.0f, 1e-4f);
}

TEST_F(ModeSelectionTest, TheBossEntryAfterAirEmptiesTheLightsAndTheAirLightFillsAgain) {
  Frames(1);
  screen.BtnMode(2);
  RunSeconds(0.5f);
  screen.BtnMode(4);
  EXPECT_EQ(ActiveFlags(outlines), (std::vector<bool>{false, false, false, true}));
  RunSeconds(0.5f);
  EXPECT_EQ(FillOf(lights[0]), 0.0f);
  // 0.8 * 0.5 s gives 0.4 from empty; had the boss entry left the air light as it was, it would be
  // near 0.8.
  EXPECT_NEAR(FillOf(lights[1]), 0.4f, 1e-3f);
}

TEST_F(ModeSelectionTest, SelectOnTheBossEntryDoesNothingAtAll) {
  Frames(1);
  screen.BtnMode(4);
  // Drops the click of BtnMode, so the check below hears Select alone.
  click.Stop();
  screen.BtnSelect();
  EXPECT_FALSE(ClickedOnce());
  EXPECT_EQ(GameManager::Instance().Mode, 3);
  EXPECT_FALSE(Active(loadingAd));
  EXPECT_FALSE(Active(loadingMenu));
  // Longer than the 4 second wait, so a load begun by mistake would have shown by now.
  RunSeconds(5.0f);
  EXPECT_EQ(world.ActiveScene().name, "");
}

TEST_F(ModeSelectionTest, OnlySelectWritesTheModeAndTheLevelSelectionLoadsFrom4Seconds) {
  Frames(1);
  screen.BtnMode(1);
  // 3 is the mode before any Select, so the choice of entry 1 has not been written yet.
  EXPECT_EQ(GameManager::Instance().Mode, 3);
  screen.BtnSelect();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(GameManager::Instance().Mode, 1);
  RunSeconds(2.0f);
  // Through the wait both bars creep up to where the load will start them, with no jump.
  EXPECT_NEAR(FillOf(fillingAd), 0.05f, 0.002f);
  RunSeconds(1.95f);
  // The wait covers the first tenth of the bar: 0.1 * 3.95 / 4 = 0.09875.
  EXPECT_NEAR(FillOf(fillingAd), 0.09875f, 0.002f);
  EXPECT_EQ(FillOf(filling), FillOf(fillingAd));
  RunSeconds(0.1f);
  // A few frames into the load both bars run at its progress + 0.1, the hidden one too.
  EXPECT_GT(FillOf(fillingAd), 0.1f);
  EXPECT_EQ(FillOf(filling), FillOf(fillingAd));
  RunSeconds(0.3f);
  EXPECT_EQ(world.ActiveScene().name, "2_LevelSelection");
}

TEST_F(ModeSelectionTest, ASecondSelectWhileLoadingIsIgnored) {
  Frames(1);
  screen.BtnSelect();
  RunSeconds(1.0f);
  click.Stop();
  screen.BtnSelect();
  EXPECT_FALSE(ClickedOnce());
  // 4.3 s after the first Select but only 3.3 s after the second: had the second restarted the
  // wait, the level selection would not be loaded yet.
  RunSeconds(3.3f);
  EXPECT_EQ(world.ActiveScene().name, "2_LevelSelection");
}

// One kind of network and the panel expected for it: loadingAd when adPanel is true, otherwise
// loadingMenu.
struct Network {
  const char* name;
  device::Reachability reachability;
  bool adPanel;
};

class ModeSelectionNetworkTest : public ModeSelectionTest,
                                 public ::testing::WithParamInterface<Network> {};

TEST_P(ModeSelectionNetworkTest, SelectShowsTheLoadingPanelOfTheNetwork) {
  device.SetReachability(GetParam().reachability);
  Frames(1);
  screen.BtnSelect();
  EXPECT_EQ(Active(loadingAd), GetParam().adPanel);
  // Checked along with the line above so that exactly one panel is up, never both or neither.
  EXPECT_EQ(Active(loadingMenu), !GetParam().adPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, ModeSelectionNetworkTest,
    ::testing::Values(
        Network{"None", device::Reachability::NotReachable, false},
        Network{"Carrier", device::Reachability::ReachableViaCarrierDataNetwork, true},
        Network{"LocalNetwork", device::Reachability::ReachableViaLocalAreaNetwork, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ModeSelectionTest, TheBackKeyLeavesForTheMainMenu) {
  Frames(1);
  HoldBack(true);
  Frames(1);
  EXPECT_EQ(world.ActiveScene().name, "0_MainMenu");
}

TEST_F(ModeSelectionTest, TheScreenFadesItsPanelOut0Point3SecondsAfterItStarts) {
  engine::SceneObject& panel = world.CreateObject("FadePanel");
  ui::CanvasGroup& group = panel.Add<ui::CanvasGroup>();
  // Half transparent, so that a fade which began from this value instead of jumping to opaque
  // could not pass 0.8 below.
  group.alpha = 0.5f;
  // The screen is not handed this fade; creating it makes it FadeScript::Static.
  world.CreateObject("Fade").Add<FadeScript>().fadeImg = &group;
  Frames(1);
  RunSeconds(0.25f);
  EXPECT_EQ(group.alpha, 0.5f);
  RunSeconds(0.1f);
  EXPECT_GT(group.alpha, 0.8f);  // forced opaque, then fading
  EXPECT_LT(group.alpha, 1.0f);
}

TEST_F(ModeSelectionTest, ALightWithoutAnImageIsReportedOnceNotEveryFrame) {
  // Takes the place of the land light, the one that fills when no entry has been chosen, so about
  // 60 frames meet the missing image.
  screen.lights[0] = MakeObject("Bare");
  RunSeconds(1.0f);
  const auto lines = TakeErrors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'Bare'"), std::string::npos) << lines[0];
}

TEST_F(ModeSelectionTest, AnEntryOutsideOneToFourIsRefused) {
  Frames(1);
  // 5 is the first number past the four outlines; the refusal logs one error and leaves the
  // earlier choice in place.
  screen.BtnMode(5);
  EXPECT_FALSE(ClickedOnce());
  EXPECT_EQ(TakeErrors().size(), 1u);
  screen.BtnSelect();  // still the land entry
  EXPECT_EQ(GameManager::Instance().Mode, 1);
}

}  // namespace
}  // namespace game
