// A frame drawn straight into the window is the picture a kept frame holds, placed in the
// letterbox with black bars around it: the 3D scene, the UI over it and their place agree.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "render/FrameRenderer.h"
#include "render/OffscreenGl.h"

namespace render {
namespace {

// A 16:9 picture as wide as the window is 64 * 9 / 16 = 36 rows high.
constexpr glm::ivec2 kOutputWindow{64, 64};  // the shared offscreen window: a picture of 64 x 36

// Both outputs draw the same unstepped world at the same window size, so a difference between the
// two pictures can come only from the way they are output.
class FrameOutputTest : public engine::WorldTest {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    engine::SceneObject& camera = world.CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 1, -6});
    camera.Add<graphics::Camera>().main = true;
    engine::SceneObject& box = world.CreateObject("Box");
    // Right of the camera's axis, while the panel fills the lower left corner, so that neither
    // colour hides the other.
    box.GetTransform().SetPosition({1, 1, 0});
    auto& mesh = box.Add<graphics::MeshRenderer>();
    mesh.shape = graphics::Shape::Box;
    mesh.color = {1, 0, 0};
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.Add<ui::Canvas>();
    engine::SceneObject& panel = world.CreateObject("Panel", &canvas);
    auto& layout = panel.Add<ui::RectLayout>();
    layout.anchor = ui::Anchor::BottomLeft;
    layout.width = 300;
    layout.height = 200;
    panel.Add<ui::Image>().color = {0, 0, 1};
  }

  // The picture is read into a value before the renderer goes, so it outlives the renderer.
  Picture Kept() {
    FrameRenderer renderer(FrameOutput::Picture);
    EXPECT_TRUE(renderer.Valid()) << renderer.Error();
    renderer.Draw(world, kOutputWindow, {});
    return renderer.Read();
  }

  // The window's framebuffer as drawn, rows from the top.
  Picture InWindow() {
    FrameRenderer renderer(FrameOutput::Window);
    EXPECT_TRUE(renderer.Valid()) << renderer.Error();
    renderer.Draw(world, kOutputWindow, {});
    EXPECT_TRUE(renderer.Read().rgba.empty()) << "the window keeps no picture";
    Picture window{kOutputWindow.x, kOutputWindow.y,
                   std::vector<uint8_t>(kOutputWindow.x * kOutputWindow.y * 4)};
    // Framebuffer 0 is the window itself. The renderer may have left another one bound for
    // reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are packed without padding, to match a buffer of exactly width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kOutputWindow.x, kOutputWindow.y, GL_RGBA, GL_UNSIGNED_BYTE,
                 window.rgba.data());
    // OpenGL returns the bottom row first, while a Picture starts at the top: row 0 is taken from
    // row 63, row 1 from 62.
    Picture flipped = window;
    const size_t row = kOutputWindow.x * 4;
    for (int y = 0; y < kOutputWindow.y; ++y) {
      std::copy_n(
          window.rgba.begin() + static_cast<std::ptrdiff_t>(row * (kOutputWindow.y - 1 - y)), row,
          flipped.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return flipped;
  }
};

TEST_F(FrameOutputTest, TheWindowShowsTheKeptPictureBetweenBlackBars) {
  const Picture kept = Kept();
  const Picture window = InWindow();
  // The size is asserted first because the loop below uses it to tell bars from picture and to
  // index `kept`.
  ASSERT_EQ(kept.width, 64);
  ASSERT_EQ(kept.height, 36);
  // The 64 - 36 = 28 spare rows are split evenly: bars at rows 0 to 13 and 50 to 63, the picture
  // from 14 to 49.
  constexpr int kBar = 14;
  int red = 0;
  int blue = 0;
  for (int y = 0; y < kOutputWindow.y; ++y) {
    for (int x = 0; x < kOutputWindow.x; ++x) {
      const Picture::Texel shown = window.At(x, y);
      if (y < kBar || y >= kBar + kept.height) {
        EXPECT_EQ(shown.r + shown.g + shown.b, 0) << "the bar at " << x << ", " << y;
        continue;
      }
      // Window row 14 is the picture's row 0.
      const Picture::Texel drawn = kept.At(x, y - kBar);
      // The difference is summed over three channels, so 6 allows about 2 in each for rounding.
      EXPECT_LE(
          std::abs(shown.r - drawn.r) + std::abs(shown.g - drawn.g) + std::abs(shown.b - drawn.b),
          6)
          << "at " << x << ", " << y;
      // Two blank pictures would agree as well; counting clearly red and clearly blue texels
      // proves that the box and the panel were drawn. The red limit is the lower one, which leaves
      // room for shading on the box.
      red += drawn.r > 120 && drawn.g < 60 ? 1 : 0;
      blue += drawn.b > 200 && drawn.r < 30 ? 1 : 0;
    }
  }
  EXPECT_GT(red, 20) << "the box shows";
  EXPECT_GT(blue, 20) << "the panel shows";
}

}  // namespace
}  // namespace render
