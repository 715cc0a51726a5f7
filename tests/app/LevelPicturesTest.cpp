// A land level's screens drawn offscreen from the real scene files, reached from the menus as a
// player would (so the ads are up), and checked against what the level scene lays out (see
// ScreenPictures.h): the story panel, play with the HUD, the win popup and the fail popup. The
// 3D scene under the UI is left out of the checks.

#include "ScreenPictures.h"

#include "platform/ui/RectLayout.h"

namespace app {
namespace {

class LevelPictures : public ScreenPictures {
 protected:
  // Land level 1, its story panel up.
  void StartLandLevel() {
    Start("0_MainMenu", {{"Policy", 1}});
    Run("wait 2\ntap Play\nwait 1\ntap Land\ntap Select\nwait 4.5\ntap Level1\ntap Start\n"
        "wait 4.5\nexpect scene Land\nexpect active Popups/Story\n");
  }

  static std::string KillTargets(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) {
      lines += "send Levels/Level1/Target" + std::to_string(i) + " ApplyDamage 1000\n";
    }
    return lines;
  }

  // The popup under `root`: its panel and buttons where the scene lays them out, its texts in
  // their boxes, nothing of it under an ad or an on-screen control.
  void ExpectPopup(const std::string& root, const std::vector<std::string>& buttons) {
    const auto checked = ExpectShowsTheLayout();
    EXPECT_TRUE(Has(checked, "Panel"));
    for (const std::string& button : buttons) {
      EXPECT_TRUE(Has(checked, button)) << button;
      const engine::SceneObject* object = World().Find(root + "/" + button);
      ASSERT_TRUE(object) << button;
      EXPECT_EQ(ui::TouchTarget(World(), ui::RectOf(*object).Center()), object)
          << button << " takes a touch at its centre";
    }
    const auto texts = ExpectTextsInTheirBoxes(root);
    EXPECT_EQ(texts.size(), buttons.size() + 2) << "a title, a body and a label per button";
    ExpectClearOfAdsAndControls(root);
  }
};

TEST_F(LevelPictures, TheStoryPanel) {
  StartLandLevel();
  Draw("land_story");
  ExpectPopup("Popups/Story", {"OK"});
}

TEST_F(LevelPictures, PlayWithTheHud) {
  StartLandLevel();
  Run("tap Popups/Story/OK\n" + KillTargets(2) + "send Player ApplyDamage 100\nwait 1\n" +
      "expect active HUD/Map\n");
  Draw("land_play");
  const auto checked = ExpectShowsTheLayout();
  for (const char* name : {"Pause", "Health", "Filling", "KillsBack", "TimerBack"}) {
    EXPECT_TRUE(Has(checked, name)) << name;
  }
  EXPECT_EQ(World().Find("HUD/Kills")->Get<ui::Text>()->text, "2 / 8");
  const auto texts = ExpectTextsInTheirBoxes("HUD");
  for (const char* name : {"Kills", "Timer", "Label", "Caption"}) {
    EXPECT_TRUE(Has(texts, name)) << name;
  }
  ExpectClearOfAdsAndControls("HUD");
  // The minimap puts the hero at its centre, in green.
  const glm::vec2 map = ui::RectOf(*World().Find("HUD/Map")).Center();
  EXPECT_TRUE(Matches(At(map), glm::vec3(0.2f, 0.95f, 0.3f))) << "the hero's dot";
}

TEST_F(LevelPictures, TheWinPopup) {
  StartLandLevel();
  Run("tap Popups/Story/OK\n" + KillTargets(8) +
      "wait 3.1\nexpect active EndCanvas/Won\nexpect ad none\nexpect banner top visible\n");
  Draw("land_won");
  ExpectPopup("EndCanvas/Won", {"Menu", "Replay", "Next"});
}

TEST_F(LevelPictures, TheFailPopup) {
  StartLandLevel();
  Run("tap Popups/Story/OK\nwait 1\nsend Player ApplyDamage 1000\nwait 2.1\n"
      "expect active EndCanvas/Failed\nexpect ad none\n");
  Draw("land_failed");
  ExpectPopup("EndCanvas/Failed", {"Menu", "Replay"});
}

}  // namespace
}  // namespace app
