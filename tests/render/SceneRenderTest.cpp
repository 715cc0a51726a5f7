// The 3D pass on a tiny scene, read back pixel by pixel. Checks leave room for the rasteriser:
// colours within a margin, places away from edges.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/FrameTarget.h"
#include "render/OffscreenGl.h"
#include "render/SceneRenderer.h"

namespace render {
namespace {

constexpr glm::ivec2 kSize{160, 90};

int Brightness(Picture::Texel t) {
  return t.r + t.g + t.b;
}

class SceneRenderTest : public engine::WorldTest {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    renderer_ = std::make_unique<SceneRenderer>();
    ASSERT_TRUE(renderer_->Valid()) << renderer_->Error();
  }

  graphics::Camera& Camera(glm::vec3 at) {
    engine::SceneObject& object = world.CreateObject("Camera");
    object.GetTransform().SetPosition(at);
    auto& camera = object.Add<graphics::Camera>();
    camera.main = true;
    return camera;
  }

  graphics::MeshRenderer& Mesh(graphics::Shape shape, glm::vec3 at, glm::vec3 color) {
    engine::SceneObject& object = world.CreateObject("Mesh");
    object.GetTransform().SetPosition(at);
    auto& renderer = object.Add<graphics::MeshRenderer>();
    renderer.shape = shape;
    renderer.color = color;
    return renderer;
  }

  Picture Draw() {
    EXPECT_TRUE(target_.Begin(kSize));
    renderer_->Draw(world, kSize);
    return target_.Read();
  }

  glm::vec3 Sky() { return renderer_->Lighting().sky * 255.0f; }

  std::unique_ptr<SceneRenderer> renderer_;
  FrameTarget target_;
};

TEST_F(SceneRenderTest, AShadedBoxInFrontOfTheSkyAndAGridOnTheGround) {
  Camera({0, 1, -6});
  Mesh(graphics::Shape::Box, {0, 1, 0}, {1, 0, 0});
  const Picture picture = Draw();
  const Picture::Texel centre = picture.At(80, 45);
  EXPECT_GT(centre.r, 90);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  const Picture::Texel sky = picture.At(3, 3);
  EXPECT_NEAR(sky.r, Sky().r, 2);
  EXPECT_NEAR(sky.b, Sky().b, 2);
  int gridPixels = 0;
  for (int x = 0; x < kSize.x; ++x) {
    if (Brightness(picture.At(x, kSize.y - 4)) > Brightness(sky) + 25) ++gridPixels;
  }
  EXPECT_GE(gridPixels, 2) << "grid lines cross the bottom row";
}

TEST_F(SceneRenderTest, NearerSurfacesHideFartherOnesAndBlendedOnesMixWithWhatIsBehind) {
  Camera({0, 1, -6});
  Mesh(graphics::Shape::Box, {0, 1, 0}, {1, 0, 0});
  Mesh(graphics::Shape::Box, {0, 1, 3}, {0, 1, 0}).GetTransform().SetLocalScale({6, 3, 1});
  Picture picture = Draw();
  EXPECT_GT(picture.At(80, 45).r, 90) << "the red box is in front";
  EXPECT_LT(picture.At(80, 45).g, 40);
  EXPECT_GT(picture.At(40, 45).g, 90) << "the green wall shows beside it";

  graphics::MeshRenderer& glass = Mesh(graphics::Shape::Sphere, {0, 1, -3}, {0, 0, 1});
  graphics::Material* material = glass.FirstMaterial();
  material->EnableKeyword("_ALPHABLEND_ON");
  material->SetRenderQueue(3000);
  material->SetAlpha(0.5f);
  picture = Draw();
  const Picture::Texel mixed = picture.At(80, 45);
  EXPECT_GT(mixed.r, 40) << "red shows through";
  EXPECT_GT(mixed.b, 60) << "blue over it";

  material->DisableKeyword("_ALPHABLEND_ON");
  material->SetRenderQueue(graphics::Material::kShaderQueue);
  picture = Draw();
  EXPECT_LT(picture.At(80, 45).r, 20) << "opaque again: the sphere hides the box";
}

TEST_F(SceneRenderTest, AGlowingPrimitiveIsBrighterAndLightsTheAirAroundIt) {
  Camera({0, 1, -3});
  graphics::MeshRenderer& box = Mesh(graphics::Shape::Box, {0, 1, 0}, {0.6f, 0.2f, 0.1f});
  const Picture plain = Draw();
  box.FirstMaterial()->EnableKeyword("_EMISSION");
  const Picture glowing = Draw();
  EXPECT_GT(Brightness(glowing.At(80, 45)), Brightness(plain.At(80, 45)) + 40);
  // Just outside the box's right edge, 16 pixels from the centre; the rim reaches about 20.
  EXPECT_GT(Brightness(glowing.At(80 + 18, 45)), Brightness(plain.At(80 + 18, 45)) + 10);
}

TEST_F(SceneRenderTest, ATextureOffsetScrollsThePatternAndAWholeTurnComesBack) {
  graphics::Camera& camera = Camera({0, 6, 0});
  camera.GetTransform().SetEulerAngles({90, 0, 0});  // looking straight down
  graphics::MeshRenderer& plane = Mesh(graphics::Shape::Plane, {0, 0, 0}, {1, 1, 1});
  auto row = [&] {
    const Picture picture = Draw();
    std::vector<int> values;
    for (int y = 10; y < 80; ++y) values.push_back(Brightness(picture.At(80, y)));
    return values;
  };
  auto difference = [](const std::vector<int>& a, const std::vector<int>& b) {
    long total = 0;
    for (size_t i = 0; i < a.size(); ++i) total += std::abs(a[i] - b[i]);
    return total / static_cast<long>(a.size());
  };
  const std::vector<int> still = row();
  plane.FirstMaterial()->SetTextureOffset("_MainTex", {0.0f, 1.0f / 8.0f});  // one cell
  const std::vector<int> scrolled = row();
  plane.FirstMaterial()->SetTextureOffset("_MainTex", {0.0f, 1.0f});
  const std::vector<int> turned = row();
  EXPECT_GT(difference(still, scrolled), 20) << "light and dark cells swapped";
  EXPECT_LT(difference(still, turned), 4) << "the pattern repeats";
}

TEST_F(SceneRenderTest, WithoutAnEnabledCameraTheFrameIsBlack) {
  Mesh(graphics::Shape::Box, {0, 1, 0}, {1, 0, 0});
  graphics::Camera& camera = Camera({0, 1, -6});
  camera.SetEnabled(false);
  const Picture picture = Draw();
  EXPECT_EQ(Brightness(picture.At(80, 45)), 0);
  EXPECT_EQ(Brightness(picture.At(3, 3)), 0);
}

}  // namespace
}  // namespace render
