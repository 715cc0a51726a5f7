// The window's click on a button, as a script's tap in the window makes it: a banner shown over
// the button takes the click, and the failure names the banner.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "core/GameManager.h"
#include "desktop/DesktopEvents.h"
#include "platform/ads_sdk/TestUnits.h"
#include "platform/ui/Button.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// One button, 160 by 80, in the bottom-left corner, which is where the banner will come up.
constexpr char kMenu[] = R"({"objects": [
  {"name": "Canvas", "behaviours": [{"type": "Canvas"}], "children": [
    {"name": "Corner", "behaviours": [
      {"type": "RectLayout", "fields": {"anchor": "BottomLeft", "x": 40, "y": 40, "width": 160, "height": 80}},
      {"type": "Image"}, {"type": "Button"}]}]}]})";

TEST(DesktopClick, ABannerOverTheButtonTakesTheClickAndIsNamed) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  game::GameManager::ResetInstanceForTests();
  // The process id keeps test runs side by side out of each other's files.
  const fs::path root = fs::temp_directory_path() / ("desktop-click-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  // Each stream is a temporary, so its file is written out and closed by the end of the statement,
  // before the session reads it.
  std::ofstream(root / "scenes/build.json") << R"({"scenes": ["Menu"]})";
  std::ofstream(root / "scenes/Menu.json") << kMenu;
  Options options;
  options.scenes = root / "scenes";
  options.settings = root / "settings.sqlite";
  // With no loading delay the banner is up within the two frames run below.
  options.adsSettings = {{"latency", "load", "0"}};
  std::ostringstream transcript;
  std::vector<std::string> errors;
  {
    // The inner scope ends the session and its events before the folder is deleted and SDL's
    // events are shut down.
    auto session = GameSession::Start(options, transcript, errors);
    ASSERT_TRUE(session) << (errors.empty() ? "" : errors.front());
    DesktopEvents events(*session);
    events.BeforeFrame({1280, 720}, {});
    auto* button = session->World().Find("Corner")->Get<ui::Button>();
    // An empty answer means that the click reached the button. This first click shows that the
    // button can be hit at all, so the later miss can only come from the banner.
    EXPECT_EQ(events.Click(*button, 0), "");

    auto banner =
        session->Ads().CreateBanner(ads_sdk::kTestBannerUnit, ads_sdk::BannerSize::MediumRectangle,
                                    ads_sdk::BannerPlace::BottomLeft);
    banner->Load(ads_sdk::Request{});
    session->Frame();
    session->Frame();
    events.BeforeFrame({1280, 720}, {});
    const std::string missed = events.Click(*button, 0);
    EXPECT_NE(missed.find("on 'Corner' landed on the banner at bottom-left"), std::string::npos)
        << missed;
    EXPECT_NE(transcript.str().find("click banner at bottom-left"), std::string::npos)
        << transcript.str();
    // The banner was made by the session's ads, so it is destroyed while the session still lives.
    banner->Destroy();
  }
  fs::remove_all(root);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace app
