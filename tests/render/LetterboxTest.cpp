// The 16:9 picture inside any window, and the mapping between window, picture and UI canvas.

#include <gtest/gtest.h>

#include "render/Letterbox.h"

namespace render {
namespace {

// Checks how a 16:9 picture is fitted into a window and how points are carried between window,
// picture and canvas. The table compares the origin and size that Fit returns, and the last test
// sends points through the conversions in both directions.
struct FitCase {
  glm::ivec2 window;
  glm::ivec2 origin;
  glm::ivec2 size;
};

class Fits : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fits, CentreTheLargest16By9Picture) {
  const Letterbox box = Letterbox::Fit(GetParam().window);
  EXPECT_EQ(box.origin, GetParam().origin);
  EXPECT_EQ(box.size, GetParam().size);
}

// The spare space is split evenly: 1280 x 1024 holds a picture 1280 * 9 / 16 = 720 high, leaving
// 304 rows, so it starts at 152. An empty window still gets a 1 x 1 picture.
INSTANTIATE_TEST_SUITE_P(Cases, Fits,
                         ::testing::Values(FitCase{{1280, 720}, {0, 0}, {1280, 720}},
                                           FitCase{{1920, 720}, {320, 0}, {1280, 720}},
                                           FitCase{{1280, 1024}, {0, 152}, {1280, 720}},
                                           FitCase{{800, 800}, {0, 175}, {800, 450}},
                                           FitCase{{0, 0}, {0, 0}, {1, 1}}));

TEST(Letterbox, MapsWindowPixelsToTheCanvasWithItsOriginAtTheBottomLeft) {
  const Letterbox box = Letterbox::Fit({1920, 720});  // bars left and right
  EXPECT_FALSE(box.Contains({100, 300}));
  EXPECT_TRUE(box.Contains({320, 0}));
  // Window pixel (320, 0) is the picture's own (0, 0); the canvas counts y upwards, so it becomes
  // 720.
  const glm::vec2 topLeft = box.ToReference(box.ToPicture({320, 0}));
  EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
  EXPECT_FLOAT_EQ(topLeft.y, 720.0f);
  const Letterbox half = Letterbox::Fit({640, 360});
  EXPECT_FLOAT_EQ(half.Scale(), 0.5f);
  const glm::vec2 centre = half.ToReference({320, 180});
  EXPECT_FLOAT_EQ(centre.x, 640.0f);
  EXPECT_FLOAT_EQ(centre.y, 360.0f);
  const glm::vec2 back = half.FromReference({1280, 0});
  EXPECT_FLOAT_EQ(back.x, 640.0f);
  EXPECT_FLOAT_EQ(back.y, 360.0f);
  EXPECT_EQ(box.ToWindow(box.ToPicture({700, 200})), glm::vec2(700, 200));
}

}  // namespace
}  // namespace render
