// The real menu scenes, as the game wires them: every screen is laid out on the reference canvas
// so that a player could use it, nothing covers the buttons a screen offers once its fade has
// gone, and no button or text lies where the ad manager puts its banners.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdsLayout.h"
#include "app/GameSession.h"
#include "platform/settings/TestFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

struct Screen {
  const char* scene;
  std::vector<const char*> buttons;  // offered at the start, after the fade
};

const Screen kScreens[] = {
    {"0_MainMenu",
     {"Play", "PrivacyPolicy", "Guns", "Rate", "Options", "Quit", "SiteLink", "Decline", "Accept"}},
    {"1_ModeSelection", {"Back", "Land", "Air", "Water", "Boss", "Select"}},
    {"2_LevelSelection",
     {"Back", "Start", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6"}},
    {"WeaponSelection",
     {"Back", "Select", "Gun1", "Gun2", "Gun3", "Gun4", "Gun5", "Gun6", "Texture1", "Texture2",
      "Texture3"}},
};

void PrintTo(const Screen& screen, std::ostream* os) {
  *os << screen.scene;
}

// "Canvas/Panel/Label", for messages.
std::string PathOf(const engine::SceneObject& object) {
  const engine::SceneObject* parent = object.Parent();
  return parent ? PathOf(*parent) + "/" + object.Name() : object.Name();
}

class MenuScenesTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    app::Options options;
    options.headless = true;
    options.settings = scratch.Path() / "settings.sqlite";
    options.startScene = GetParam().scene;
    std::vector<std::string> problems;
    session = app::GameSession::Start(options, out, problems);
    ASSERT_TRUE(session) << (problems.empty() ? "" : problems.front());
    for (int i = 0; i < 60; ++i) session->Frame();  // past the mode screen's fade
  }

  test::ScratchDir scratch;
  std::ostringstream out;
  std::unique_ptr<app::GameSession> session;
};

// The banners the ad manager shows on every screen once the ads run: its banner at the top and
// its custom banner at the bottom left.
const ui::Rect kBanners[] = {
    render::AdsLayout::Banner(ads_sdk::BannerPlace::Top, ads_sdk::BannerSize::Standard),
    render::AdsLayout::Banner(ads_sdk::BannerPlace::BottomLeft,
                              ads_sdk::BannerSize::MediumRectangle),
};

// Sharing more than an edge.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

TEST_P(MenuScenesTest, TheButtonsItOffersCanBePressed) {
  engine::World& world = session->World();
  for (const char* name : GetParam().buttons) {
    engine::SceneObject* object = world.Find(name);
    ASSERT_NE(object, nullptr) << name;
    const ui::Button* button = object->Get<ui::Button>();
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->CanPress()) << name << " is hidden or covered";
  }
}

TEST_P(MenuScenesTest, EveryPieceOfUiLiesOnTheCanvasAndEveryTextFitsItsRect) {
  const ui::Rect canvas{glm::vec2(0.0f), ui::kReferenceSize};
  engine::World& world = session->World();
  for (engine::SceneObject* object : world.Objects()) {
    if (!object->GetInParent<ui::Canvas>()) continue;
    const ui::Rect rect = ui::RectOf(*object);
    EXPECT_TRUE(Inside(rect, canvas)) << PathOf(*object) << " reaches off the canvas";
    if (const auto* text = object->Get<ui::Text>()) {
      const auto lines = 1 + std::count(text->text.begin(), text->text.end(), '\n');
      EXPECT_GT(text->fontSize, 0) << PathOf(*object);
      EXPECT_LE(static_cast<float>(lines * text->fontSize), rect.Size().y)
          << "the text of " << PathOf(*object) << " is taller than its rect";
    }
    if (object->Get<ui::Button>()) {
      const engine::SceneObject* label = object->FindChild("Label");
      ASSERT_NE(label, nullptr) << PathOf(*object) << " has no label";
      ASSERT_NE(label->Get<ui::Text>(), nullptr) << PathOf(*object);
    }
  }
}

// Hidden panels too: each of them may come up while the banners show.
TEST_P(MenuScenesTest, NoButtonOrTextLiesUnderABanner) {
  engine::World& world = session->World();
  for (engine::SceneObject* object : world.Objects()) {
    if (!object->GetInParent<ui::Canvas>()) continue;
    if (!object->Get<ui::Button>() && !object->Get<ui::Text>()) continue;
    const ui::Rect rect = ui::RectOf(*object);
    for (const ui::Rect& banner : kBanners) {
      EXPECT_FALSE(Overlap(rect, banner))
          << PathOf(*object) << " (" << rect.min.x << ", " << rect.min.y << " to " << rect.max.x
          << ", " << rect.max.y << ") lies under the banner at (" << banner.min.x << ", "
          << banner.min.y << " to " << banner.max.x << ", " << banner.max.y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScenesTest, ::testing::ValuesIn(kScreens),
                         [](const auto& param) { return std::string(param.param.scene); });

}  // namespace
}  // namespace game
