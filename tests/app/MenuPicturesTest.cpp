// The menu screens drawn offscreen from the real scene files, each checked against what its
// scene lays out: at sample points across every image, the picture shows the colour that the
// images drawn there give, laid over each other in draw order with their alphas (texts cover the
// rest, so most points, not all, must match). One PNG per screen is kept in GAME_PICTURES_DIR.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app/DesktopEvents.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "core/GameManager.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "render/FrameRenderer.h"
#include "render/OffscreenGl.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 kPicture{1280, 720};  // the reference canvas: one pixel a unit
constexpr int kTolerance = 4;              // per channel, of 255
constexpr double kMostMustMatch = 0.6;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

class MenuPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    game::GameManager::ResetInstanceForTests();
    scratch_ = fs::temp_directory_path() / ("menu-pictures-" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    renderer_ = std::make_unique<render::FrameRenderer>();
    ASSERT_TRUE(renderer_->Valid()) << renderer_->Error();
  }
  void TearDown() override {
    events_.reset();
    session_.reset();
    fs::remove_all(scratch_);
  }

  // Starts the game in `scene` with `stored` already in the settings store.
  void Start(const std::string& scene, const std::map<std::string, int>& stored = {}) {
    const fs::path store = scratch_ / "settings.sqlite";
    {
      auto settings = settings::StoredSettings::Open(store, [](std::string_view) {});
      ASSERT_TRUE(settings);
      for (const auto& [key, value] : stored) settings->SetInt(key, value);
    }
    Options options;
    options.settings = store;
    options.startScene = scene;
    std::vector<std::string> errors;
    session_ = GameSession::Start(options, transcript_, errors);
    ASSERT_TRUE(session_) << (errors.empty() ? "" : errors.front());
    events_ = std::make_unique<DesktopEvents>(*session_);
  }

  void Run(const std::string& text) {
    std::string error;
    const auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(*session_, std::nullopt);
    ASSERT_EQ(runner.Run(*script), ScriptRunner::Outcome::Held) << runner.Failure();
  }

  engine::World& World() { return session_->World(); }

  // Draws the screen as the window would and keeps the picture as `name`.png.
  const render::Picture& Draw(const std::string& name) {
    renderer_->Draw(World(), kPicture, events_->Extras(1.0f / 60.0f));
    picture_ = renderer_->Read();
    fs::create_directories(GAME_PICTURES_DIR);
    std::string error;
    EXPECT_TRUE(render::WritePng(fs::path(GAME_PICTURES_DIR) / (name + ".png"), picture_, error))
        << error;
    EXPECT_EQ(picture_.width, kPicture.x);
    EXPECT_EQ(picture_.height, kPicture.y);
    return picture_;
  }

  render::Picture::Texel At(glm::vec2 reference) const {
    return picture_.At(static_cast<int>(reference.x),
                       kPicture.y - 1 - static_cast<int>(reference.y));
  }

  // The colour the images give at `point` (reference units), or nullopt where something the
  // model leaves out is drawn there (a textured picture, an ad).
  std::optional<Rgb> Expected(const std::vector<ui::Element>& elements, glm::vec2 point) const {
    const glm::vec3 sky = renderer_->Lighting().sky;
    Rgb c{sky.r, sky.g, sky.b};
    for (const auto& banner : events_->Extras(0.0f).ads.banners) {
      if (render::AdsLayout::Banner(banner.place, banner.size).Contains(point)) return std::nullopt;
    }
    for (const ui::Element& element : elements) {
      const engine::SceneObject& object = *element.object;
      if (!element.rect.Contains(point)) continue;
      const ui::RawImage* raw = object.Get<ui::RawImage>();
      if (raw && raw->Enabled() && !raw->texture.empty()) return std::nullopt;
      auto over = [&c](glm::vec3 color, float alpha) {
        c = {color.r * alpha + c.r * (1 - alpha), color.g * alpha + c.g * (1 - alpha),
             color.b * alpha + c.b * (1 - alpha)};
      };
      if (const ui::Image* image = object.Get<ui::Image>(); image && image->Enabled()) {
        const float filledTo = element.rect.min.x + element.rect.Size().x * image->FillAmount();
        if (point.x <= filledTo)
          over(image->color, std::clamp(image->alpha * element.groupAlpha, 0.0f, 1.0f));
      }
      if (raw && raw->Enabled())
        over(raw->color, std::clamp(raw->alpha * element.groupAlpha, 0.0f, 1.0f));
      if (const ui::Button* button = object.Get<ui::Button>();
          button && button->Enabled() && !button->interactable) {
        over(glm::vec3(0.5f), 0.45f * element.groupAlpha);
      }
    }
    return c;
  }

  static bool Matches(render::Picture::Texel texel, Rgb expected) {
    auto near = [](uint8_t found, float want) {
      return std::abs(static_cast<int>(found) - static_cast<int>(std::lround(want * 255.0f))) <=
             kTolerance;
    };
    return near(texel.r, expected.r) && near(texel.g, expected.g) && near(texel.b, expected.b);
  }

  // Checks every image of the screen; returns the names of those checked.
  std::vector<std::string> ExpectShowsTheLayout() {
    EXPECT_FALSE(session_->Ads().OnScreen()) << "a full-screen ad covers the screen";
    const std::vector<ui::Element> elements = ui::ElementsInDrawOrder(World());
    std::vector<std::string> checked;
    for (const ui::Element& element : elements) {
      const ui::Image* image = element.object->Get<ui::Image>();
      if (!image || !image->Enabled() || element.rect.Size().x < 12 || element.rect.Size().y < 12) {
        continue;
      }
      int compared = 0;
      int matched = 0;
      std::string first;
      for (int i = 1; i <= 7; ++i) {
        for (int j = 1; j <= 5; ++j) {
          const glm::vec2 point =
              element.rect.min + element.rect.Size() * glm::vec2(static_cast<float>(i) / 8.0f,
                                                                 static_cast<float>(j) / 6.0f);
          const auto expected = Expected(elements, point);
          if (!expected) continue;
          ++compared;
          const render::Picture::Texel found = At(point);
          if (Matches(found, *expected)) {
            ++matched;
          } else if (first.empty()) {
            std::ostringstream text;
            text << "at (" << point.x << ", " << point.y << ") expected " << expected->r * 255
                 << "," << expected->g * 255 << "," << expected->b * 255 << " found "
                 << int(found.r) << "," << int(found.g) << "," << int(found.b);
            first = text.str();
          }
        }
      }
      if (compared == 0) continue;
      checked.push_back(element.object->Name());
      EXPECT_GE(matched, compared * kMostMustMatch)
          << "'" << element.object->Name() << "': " << matched << " of " << compared << " points; "
          << first;
    }
    return checked;
  }

  fs::path scratch_;
  std::ostringstream transcript_;
  std::unique_ptr<render::FrameRenderer> renderer_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<DesktopEvents> events_;
  render::Picture picture_;
};

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(MenuPictures, TheMainMenu) {
  Start("0_MainMenu", {{"Policy", 1}});
  Run("wait 1\nexpect inactive Canvas/PolicyPanel\n");
  Draw("main_menu");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "Play"));
  EXPECT_TRUE(Has(checked, "Background"));
  EXPECT_FALSE(Has(checked, "PolicyPanel"));
}

TEST_F(MenuPictures, ThePolicyPanelOnTheFirstStart) {
  Start("0_MainMenu");
  Run("wait 1\nexpect active Canvas/PolicyPanel\n");
  Draw("main_menu_policy");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "PolicyPanel"));
  EXPECT_TRUE(Has(checked, "Accept"));
}

TEST_F(MenuPictures, TheModeSelectionWithALightFilling) {
  Start("1_ModeSelection", {{"Policy", 1}});
  Run("wait 1\ntap Air\nwait 0.5\nexpect active Canvas/AirOutline\n");
  Draw("mode_selection");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "AirOutline"));
  engine::SceneObject* light = World().Find("Canvas/Air/Light");
  ASSERT_TRUE(light);
  const float fill = light->Get<ui::Image>()->FillAmount();
  ASSERT_GT(fill, 0.2f);
  ASSERT_LT(fill, 0.8f) << "caught while it fills";
  const ui::Rect rect = ui::RectOf(*light);
  const glm::vec2 y(0.0f, rect.Center().y);
  const glm::vec3 lit = light->Get<ui::Image>()->color;
  const glm::vec3 panel = World().Find("Canvas/Air")->Get<ui::Image>()->color;
  EXPECT_TRUE(Matches(At(glm::vec2(rect.min.x + rect.Size().x * fill * 0.5f, 0.0f) + y),
                      {lit.r, lit.g, lit.b}))
      << "the filled part shows the light";
  EXPECT_TRUE(Matches(At(glm::vec2(rect.min.x + rect.Size().x * (fill + 1.0f) * 0.5f, 0.0f) + y),
                      {panel.r, panel.g, panel.b}))
      << "the rest shows the panel under it";
}

TEST_F(MenuPictures, TheLevelSelectionWithLocks) {
  Start("2_LevelSelection", {{"Policy", 1}});
  Run("set state Mode 1\nwait 1.5\nexpect inactive Canvas/Modes/Land/Level1/Lock\n"
      "expect active Canvas/Modes/Land/Level2/Lock\n");
  Draw("level_selection");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "Lock")) << "the locks were drawn and checked";
  const glm::vec2 open =
      ui::RectOf(*World().Find("Canvas/Modes/Land/Level1")).min + glm::vec2(8.0f);
  const glm::vec2 locked =
      ui::RectOf(*World().Find("Canvas/Modes/Land/Level2")).min + glm::vec2(8.0f);
  const auto brightness = [](render::Picture::Texel t) { return t.r + t.g + t.b; };
  EXPECT_LT(brightness(At(locked)), brightness(At(open)) - 20) << "a locked level is shaded";
}

}  // namespace
}  // namespace app
