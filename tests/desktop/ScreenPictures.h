#pragma once

// Screens drawn offscreen from the real scene files, each checked against what its scene lays
// out: at sample points across every image, the picture shows the colour that the images drawn
// there give, laid over each other in draw order with their alphas (texts cover the rest, so
// most points, not all, must match). Under the UI lies the sky of an empty scene or, in a level,
// the 3D scene, which may show any colour: there the images only narrow the colour down to a
// range, and a point is compared only where that range is narrow. Pictures (textured raw images,
// spinners) count as any colour too; a modal panel's dim darkens everything drawn before it. What
// the front end draws over the UI (minimaps, crosshair, on-screen controls, banners) is left out.
// One PNG per screen is kept in GAME_PICTURES_DIR.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ControlsShown.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "core/GameManager.h"
#include "core/ResetVariables.h"
#include "desktop/DesktopEvents.h"
#include "platform/minimap/Minimap.h"
#include "platform/settings/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "render/FrameRenderer.h"
#include "render/OffscreenGl.h"
#include "render/OnScreenControls.h"

namespace app {

namespace fs = std::filesystem;

constexpr glm::ivec2 kPicture{1280, 720};  // the reference canvas: one pixel a unit
constexpr int kTolerance = 4;              // per channel, of 255
constexpr double kMostMustMatch = 0.6;

constexpr float kWidestShade = 0.3f;  // of 1: wider ranges are not compared

// The colours a point may show: one where opaque images or an empty scene lie under it, a
// range where translucent ones lie over the 3D scene.
struct Shade {
  glm::vec3 low{0.0f};
  glm::vec3 high{0.0f};
};

// Something drawn over the UI canvases, and what it is.
struct Overlay {
  ui::Rect rect;
  std::string what;
};

inline bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

inline bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class ScreenPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    game::GameManager::ResetInstanceForTests();
    scratch_ = fs::temp_directory_path() / ("screen-pictures-" + std::to_string(::getpid()));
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

  // Starts the game in `scene` with `stored` already in the settings store. Each frame takes
  // the window's input first, which shows the on-screen controls when the window would.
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
    session_->SetBeforeFrame(
        [this] { events_->BeforeFrame(kPicture, OnScreenControlsInUse(World())); });
  }

  void Run(const std::string& text) {
    std::string error;
    const auto script = ParseScript(text, error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(*session_, std::nullopt);
    ASSERT_EQ(runner.Run(*script), ScriptRunner::Outcome::Held) << runner.Failure();
  }

  engine::World& World() { return session_->World(); }
  const engine::World& World() const { return session_->World(); }

  // A level scene resets the session when it loads: the 3D scene lies under its UI.
  bool InLevel() const { return World().FindBehaviour<game::ResetVariables>() != nullptr; }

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

  // The visible banners and, in play, the on-screen controls (their shortcut labels included).
  std::vector<Overlay> AdsAndControls() const {
    std::vector<Overlay> overlays;
    const render::FrameExtras extras = events_->Extras(0.0f);
    for (const auto& banner : extras.ads.banners) {
      overlays.push_back({render::AdsLayout::Banner(banner.place, banner.size), banner.name});
    }
    if (!extras.controls.shown) return overlays;
    const auto around = [](glm::vec2 centre, float radius, float below) {
      return ui::Rect{centre - glm::vec2(radius, radius + below), centre + glm::vec2(radius)};
    };
    overlays.push_back(
        {around(render::OnScreenControls::kStickCentre, render::OnScreenControls::kStickGrab, 0),
         "the on-screen stick"});
    for (const render::ControlButton& button : render::OnScreenControls::Buttons()) {
      if (!render::OnScreenControls::Offered(button, extras.controls.hidden)) continue;
      overlays.push_back({around(button.centre, button.radius, 28.0f),
                          std::string("the on-screen ") + button.label + " button"});
    }
    return overlays;
  }

  // Everything the front end draws over the UI canvases.
  std::vector<Overlay> DrawnOverTheUi() const {
    std::vector<Overlay> overlays = AdsAndControls();
    for (const minimap::Minimap* map : World().FindBehaviours<minimap::Minimap>()) {
      overlays.push_back({ui::RectOf(map->Object()), "a minimap"});
    }
    // The picture is the reference canvas, flipped: y runs down.
    const auto onCanvas = [](glm::vec2 picture) {
      return glm::vec2(picture.x, static_cast<float>(kPicture.y) - picture.y);
    };
    for (const glm::vec2 at : renderer_->Weapons().crosshairs) {
      const glm::vec2 centre = onCanvas(at);
      overlays.push_back({{centre - glm::vec2(24.0f), centre + glm::vec2(24.0f)}, "a crosshair"});
    }
    for (const render::LockMarker& lock : renderer_->Weapons().locks) {
      const glm::vec2 centre = onCanvas(lock.centre);
      overlays.push_back({{centre - glm::vec2(90.0f), centre + glm::vec2(90.0f)}, "a lock-on"});
    }
    return overlays;
  }

  // The colours the images give at `point` (reference units), or nullopt where something the
  // model leaves out is drawn there (a textured picture, what lies over the UI). Over the 3D
  // scene, which may be any colour, the images narrow it down to a range.
  std::optional<Shade> Expected(const std::vector<ui::Element>& elements,
                                const std::vector<Overlay>& over, glm::vec2 point) const {
    for (const Overlay& overlay : over) {
      if (overlay.rect.Contains(point)) return std::nullopt;
    }
    const glm::vec3 sky = renderer_->Lighting().sky;
    Shade c = InLevel() ? Shade{glm::vec3(0.0f), glm::vec3(1.0f)} : Shade{sky, sky};
    auto layer = [&c](glm::vec3 color, float alpha) {
      c.low = color * alpha + c.low * (1 - alpha);
      c.high = color * alpha + c.high * (1 - alpha);
    };
    const Shade unknown{glm::vec3(0.0f), glm::vec3(1.0f)};
    for (const ui::Element& element : elements) {
      const engine::SceneObject& object = *element.object;
      const ui::Image* image = object.Get<ui::Image>();
      if (image && !image->Enabled()) image = nullptr;
      // A modal panel darkens the whole screen drawn before it.
      if (image && image->dimBehind > 0.0f) {
        layer(glm::vec3(0.0f), std::clamp(image->dimBehind * element.groupAlpha, 0.0f, 1.0f));
      }
      if (!element.rect.Contains(point)) continue;
      const ui::RawImage* raw = object.Get<ui::RawImage>();
      // A picture or a spinner may show any colour: only what is laid over it is known.
      if ((raw && raw->Enabled() && !raw->texture.empty()) || (image && image->spinner)) {
        c = unknown;
        continue;
      }
      if (image) {
        const float filledTo = element.rect.min.x + element.rect.Size().x * image->FillAmount();
        if (point.x <= filledTo)
          layer(image->color, std::clamp(image->alpha * element.groupAlpha, 0.0f, 1.0f));
      }
      if (raw && raw->Enabled())
        layer(raw->color, std::clamp(raw->alpha * element.groupAlpha, 0.0f, 1.0f));
      if (const ui::Button* button = object.Get<ui::Button>();
          button && button->Enabled() && !button->interactable) {
        layer(glm::vec3(0.5f), 0.45f * element.groupAlpha);
      }
    }
    // Too little is known where the scene shows through much.
    const glm::vec3 width = c.high - c.low;
    if (std::max({width.r, width.g, width.b}) > kWidestShade) return std::nullopt;
    return c;
  }

  static bool Matches(render::Picture::Texel texel, Shade expected) {
    auto near = [](uint8_t found, float low, float high) {
      const int at = static_cast<int>(found);
      return at >= static_cast<int>(std::lround(low * 255.0f)) - kTolerance &&
             at <= static_cast<int>(std::lround(high * 255.0f)) + kTolerance;
    };
    return near(texel.r, expected.low.r, expected.high.r) &&
           near(texel.g, expected.low.g, expected.high.g) &&
           near(texel.b, expected.low.b, expected.high.b);
  }
  static bool Matches(render::Picture::Texel texel, glm::vec3 expected) {
    return Matches(texel, Shade{expected, expected});
  }

  // Checks every image of the screen; returns the names of those checked.
  std::vector<std::string> ExpectShowsTheLayout() {
    EXPECT_FALSE(session_->Ads().OnScreen()) << "a full-screen ad covers the screen";
    const std::vector<ui::Element> elements = ui::ElementsInDrawOrder(World());
    const std::vector<Overlay> over = DrawnOverTheUi();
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
          const auto expected = Expected(elements, over, point);
          if (!expected) continue;
          ++compared;
          const render::Picture::Texel found = At(point);
          if (Matches(found, *expected)) {
            ++matched;
          } else if (first.empty()) {
            std::ostringstream text;
            const glm::vec3 low = expected->low * 255.0f;
            const glm::vec3 high = expected->high * 255.0f;
            text << "at (" << point.x << ", " << point.y << ") expected " << low.r << "," << low.g
                 << "," << low.b << " to " << high.r << "," << high.g << "," << high.b << " found "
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

  // The pixels of `rect` showing `color`, clipped to the picture.
  int CountShowing(const ui::Rect& rect, glm::vec3 color) const {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(rect.min.y));
         y < std::min(kPicture.y, static_cast<int>(rect.max.y)); ++y) {
      for (int x = std::max(0, static_cast<int>(rect.min.x));
           x < std::min(kPicture.x, static_cast<int>(rect.max.x)); ++x) {
        if (Matches(At(glm::vec2(x, y)), color)) ++count;
      }
    }
    return count;
  }

  // Every text under `root` shows in its own colour inside its rect and nowhere in a band of
  // `band` units around it: it fits its box. Texts that something drawn later covers are passed
  // over. Returns the names of the texts checked.
  std::vector<std::string> ExpectTextsInTheirBoxes(const std::string& root, float band = 8.0f) {
    const engine::SceneObject* top = World().Find(root);
    EXPECT_TRUE(top) << root;
    std::vector<std::string> checked;
    const std::vector<ui::Element> elements = ui::ElementsInDrawOrder(World());
    for (size_t i = 0; i < elements.size(); ++i) {
      const ui::Element& element = elements[i];
      const ui::Text* text = element.object->Get<ui::Text>();
      if (!text || !text->Enabled() || text->text.empty() || !Within(*element.object, top) ||
          CoveredLater(elements, i)) {
        continue;
      }
      const ui::Rect& box = element.rect;
      const int inside = CountShowing(box, text->color);
      const ui::Rect grown{box.min - glm::vec2(band), box.max + glm::vec2(band)};
      const int around = CountShowing(grown, text->color) - inside;
      EXPECT_GE(inside, 20) << "'" << text->text << "' does not show in '" << element.object->Name()
                            << "'";
      EXPECT_EQ(around, 0) << "'" << text->text << "' reaches out of '" << element.object->Name()
                           << "'";
      checked.push_back(element.object->Name());
    }
    return checked;
  }

  // An image drawn after element `i` over it (all but clear), or a modal panel's dim: it does
  // not show in its own colours.
  static bool CoveredLater(const std::vector<ui::Element>& elements, size_t i) {
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const ui::Image* image = elements[j].object->Get<ui::Image>();
      const ui::RawImage* raw = elements[j].object->Get<ui::RawImage>();
      const float alpha = elements[j].groupAlpha;
      const bool drawn = (image && image->Enabled() && image->alpha * alpha > 0.3f) ||
                         (raw && raw->Enabled() && raw->alpha * alpha > 0.3f);
      if (image && image->Enabled() && image->dimBehind > 0.0f) return true;
      if (drawn && Overlap(elements[j].rect, elements[i].rect)) return true;
    }
    return false;
  }

  // No piece of UI under `root` lies under a banner or an on-screen control; a backdrop that
  // fills the whole screen lies under everything by design and is passed over.
  void ExpectClearOfAdsAndControls(const std::string& root) {
    const engine::SceneObject* top = World().Find(root);
    ASSERT_TRUE(top) << root;
    const std::vector<Overlay> over = AdsAndControls();
    for (const ui::Element& element : ui::ElementsInDrawOrder(World())) {
      if (!Within(*element.object, top) || element.rect.Size() == glm::vec2(kPicture)) continue;
      for (const Overlay& overlay : over) {
        EXPECT_FALSE(Overlap(element.rect, overlay.rect))
            << "'" << element.object->Name() << "' lies under " << overlay.what;
      }
    }
  }

  static bool Within(const engine::SceneObject& object, const engine::SceneObject* root) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
      if (o == root) return true;
    }
    return false;
  }

  fs::path scratch_;
  std::ostringstream transcript_;
  std::unique_ptr<render::FrameRenderer> renderer_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<DesktopEvents> events_;
  render::Picture picture_;
};

}  // namespace app
