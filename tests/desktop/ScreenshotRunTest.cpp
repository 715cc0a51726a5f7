// `game --screenshot` end to end with no display at all: the offscreen driver draws the frame,
// the PNG holds the letterboxed picture, and failures say what went wrong.

#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ScreenshotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("screenshot-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The exit status of the game run with `flags` and no display; stderr kept in err_.
  int Run(const std::string& flags) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(GAME_BINARY) +
                                "' --settings '" + (root_ / "settings.sqlite").string() + "' " +
                                flags + " >/dev/null 2>'" + (root_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(root_ / "err");
    std::ostringstream text;
    text << in.rdbuf();
    err_ = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  struct Png {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    int Channel(int x, int y, int c) const {
      return rgb[static_cast<size_t>((y * width + x) * 3 + c)];
    }
  };
  static Png Load(const fs::path& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 3);
    if (data) png.rgb.assign(data, data + static_cast<size_t>(png.width * png.height * 3));
    stbi_image_free(data);
    return png;
  }

  fs::path root_;
  std::string err_;
};

TEST_F(ScreenshotRun, DrawsTheMainMenuOffscreenIntoAPng) {
  const fs::path shot = root_ / "menu.png";
  // Past the menu's opening fade (0.5 s).
  ASSERT_EQ(Run("--screenshot '" + shot.string() + "' --after 1"), 0) << err_;
  const Png png = Load(shot);
  ASSERT_EQ(png.width, 1280);
  ASSERT_EQ(png.height, 720);
  // The first start's policy panel dims the menu under it to 40 %: the title's panel
  // (0.1, 0.12, 0.22), left of its text, not the sky...
  EXPECT_NEAR(png.Channel(275, 100, 0), 10, 3);
  EXPECT_NEAR(png.Channel(275, 100, 2), 22, 3);
  // ...and the Play button (0.98, 0.55, 0.12), a little above its centre's label.
  EXPECT_NEAR(png.Channel(500, 600, 0), 100, 4);
  EXPECT_NEAR(png.Channel(500, 600, 2), 12, 4);
}

TEST_F(ScreenshotRun, AWindowOfAnotherShapeGivesTheLetterboxedPicture) {
  const fs::path shot = root_ / "square.png";
  ASSERT_EQ(Run("--size 800x600 --screenshot '" + shot.string() + "' --after 0.1"), 0) << err_;
  const Png png = Load(shot);
  EXPECT_EQ(png.width, 800);
  EXPECT_EQ(png.height, 450);
}

TEST_F(ScreenshotRun, AScriptDrivesTheGameBeforeThePicture) {
  const fs::path script = root_ / "play.script";
  std::ofstream(script)
      << "set setting Policy 1\nwait 2\ntap Play\nwait 1\nexpect scene 1_ModeSelection\n";
  const fs::path shot = root_ / "modes.png";
  ASSERT_EQ(
      Run("--script '" + script.string() + "' --screenshot '" + shot.string() + "' --after 3.5"), 0)
      << err_;
  EXPECT_EQ(Load(shot).width, 1280);
}

TEST_F(ScreenshotRun, FailuresSayWhy) {
  EXPECT_EQ(Run("--screenshot '" + (root_ / "no/such/folder/x.png").string() + "' --after 0"), 2);
  EXPECT_NE(err_.find("cannot be written"), std::string::npos) << err_;
  EXPECT_EQ(Run("--window"), 2);
  EXPECT_NE(err_.find("--window needs a display"), std::string::npos) << err_;
  EXPECT_EQ(Run("--size 10x10"), 2);
  EXPECT_NE(err_.find("--size"), std::string::npos) << err_;
}

}  // namespace
