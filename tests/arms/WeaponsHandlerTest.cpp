/*
 * Builds a handler with a list of ground launchers and a list of flight launchers, then switches
 * their crosshairs and markers on and off and reads the flags back from the launchers. Each list
 * has its own show and hide pair. The handler also publishes itself through a static reference,
 * which ends with its object.
 */
#include "arms/WeaponsHandler.h"

#include "HeroWeaponsFixture.h"

namespace game {
namespace {

class WeaponsHandlerTest : public HeroWeaponsTest {
 protected:
  // Both flags start off on each launcher, so a flag found on was set by the handler or by the
  // test itself.
  WeaponsHandler& Handler(int ground, int flight) {
    auto& handler = world.CreateObject("WeaponsHandler").Add<WeaponsHandler>();
    for (int i = 0; i < ground; ++i) {
      auto& l = Launcher<weapons::GroundLauncher>("ground" + std::to_string(i));
      l.ShowCrosshair = false;
      l.ShowHUD = false;
      handler.weapons.emplace_back(&l);
    }
    for (int i = 0; i < flight; ++i) {
      auto& l = Launcher<weapons::FlightLauncher>("flight" + std::to_string(i));
      l.ShowCrosshair = false;
      l.ShowHUD = false;
      handler.weaponsP.emplace_back(&l);
    }
    return handler;
  }
  template <class L>
  static std::vector<bool> Crosshairs(const std::vector<engine::Ref<L>>& list) {
    // Dereferences each entry, so use it only while all launchers in the list are alive.
    std::vector<bool> out;
    for (const auto& l : list) out.push_back(l->ShowCrosshair);
    return out;
  }
  template <class L>
  static std::vector<bool> Huds(const std::vector<engine::Ref<L>>& list) {
    std::vector<bool> out;
    for (const auto& l : list) out.push_back(l->ShowHUD);
    return out;
  }
};

TEST_F(WeaponsHandlerTest, BecomesTheLevelsHandlerOnItsFirstFrame) {
  // The static reference outlives a single test, so clear what an earlier one may have left.
  WeaponsHandler::Static = {};
  WeaponsHandler& handler = Handler(0, 0);
  EXPECT_FALSE(WeaponsHandler::Static);
  Frames(1);
  EXPECT_EQ(WeaponsHandler::Static.Get(), &handler);
  world.Destroy(handler.Object());
  Frames(1);
  EXPECT_FALSE(WeaponsHandler::Static) << "gone with its object";
}

TEST_F(WeaponsHandlerTest, ShowHudLightsEveryCrosshairAndOnlyTheSecondLaunchersMarkers) {
  WeaponsHandler& handler = Handler(3, 3);
  // Showing and hiding touch the markers of index 1 alone, so this one at index 2 stays on through
  // both, while the crosshairs change for the whole list.
  handler.weapons[2]->ShowHUD = true;  // the scene's value stays
  handler.ShowHUD();
  EXPECT_EQ(Crosshairs(handler.weapons), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Huds(handler.weapons), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(Crosshairs(handler.weaponsP), (std::vector<bool>{false, false, false}));

  handler.HideHUD();
  EXPECT_EQ(Crosshairs(handler.weapons), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Huds(handler.weapons), (std::vector<bool>{false, false, true}));

  handler.ShowHUDP();
  EXPECT_EQ(Crosshairs(handler.weaponsP), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Huds(handler.weaponsP), (std::vector<bool>{false, true, false}));
  handler.HideHUDP();
  EXPECT_EQ(Crosshairs(handler.weaponsP), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Huds(handler.weaponsP), (std::vector<bool>{false, false, false}));
}

TEST_F(WeaponsHandlerTest, WithOneLauncherOnlyItsCrosshairChanges) {
  WeaponsHandler& handler = Handler(1, 0);
  // There is no index 1 in a list of one, so no markers are switched on.
  handler.ShowHUD();
  EXPECT_TRUE(handler.weapons[0]->ShowCrosshair);
  EXPECT_FALSE(handler.weapons[0]->ShowHUD);
}

TEST_F(WeaponsHandlerTest, EntriesGoneWithTheHeroArePassedOverQuietly) {
  WeaponsHandler& handler = Handler(2, 2);
  // The dead entries keep their slots: the surviving ground launcher is still at index 1 and gets
  // its markers, while the flight list has lost the one that would.
  world.Destroy(handler.weapons[0]->Object());
  world.Destroy(handler.weaponsP[1]->Object());
  Frames(1);
  handler.ShowHUD();
  handler.ShowHUDP();
  EXPECT_TRUE(handler.weapons[1]->ShowCrosshair);
  EXPECT_TRUE(handler.weapons[1]->ShowHUD);
  EXPECT_TRUE(handler.weaponsP[0]->ShowCrosshair);
  handler.HideHUD();
  handler.HideHUDP();
  EXPECT_FALSE(handler.weapons[1]->ShowCrosshair);
  EXPECT_FALSE(handler.weaponsP[0]->ShowCrosshair);
  // The message is evaluated only on failure, when the list has a first line to show.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace game
