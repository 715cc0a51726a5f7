// The 3D pass on a tiny scene, read back pixel by pixel. Checks leave room for the rasteriser:
// colours within a margin, places away from edges.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/Bursts.h"
#include "platform/weapons/GroundProjectile.h"
#include "render/FrameTarget.h"
#include "render/OffscreenGl.h"
#include "render/SceneRenderer.h"

namespace render {
namespace {

// Builds small worlds of cameras and coloured primitives, renders them offscreen and compares
// single pixels or sums over the picture. Draw is the path they share: it opens the frame target,
// lets the scene renderer draw the world as it stands, and hands the pixels back by value. A test
// can therefore keep one picture, change a material, tag or transform, draw again and compare the
// two. Pixel rows count from the top, so with a level camera row 44 of 90 lies just above the
// horizon.
constexpr glm::ivec2 kSize{160, 90};

int Brightness(Picture::Texel t) {
  return t.r + t.g + t.b;
}

class SceneRenderTest : public engine::WorldTest {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    // The fixture's members are constructed before SetUp runs, so the renderer sits behind a
    // pointer and is made here, after the check for offscreen GL. A renderer that fails to build
    // stops the test with its own error text instead of giving misleading pixels.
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

  // The target has to be begun before the renderer draws, and is read after it. The check on Begin
  // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  Picture Draw() {
    EXPECT_TRUE(target_.Begin(kSize));
    renderer_->Draw(world, kSize);
    return target_.Read();
  }

  // The lighting's colour runs from 0 to 1, so it is scaled to the 0 to 255 of the texels it is
  // compared with.
  glm::vec3 Sky() { return renderer_->Lighting().sky * 255.0f; }

  std::unique_ptr<SceneRenderer> renderer_;
  FrameTarget target_;
};

TEST_F(SceneRenderTest, AShadedBoxInFrontOfASkyThatDeepensUpwards) {
  Camera({0, 1, -6});
  Mesh(graphics::Shape::Box, {0, 1, 0}, {1, 0, 0});
  const Picture picture = Draw();
  const Picture::Texel centre = picture.At(80, 45);
  EXPECT_GT(centre.r, 90);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  const Picture::Texel low = picture.At(3, 44);  // just over the horizon
  EXPECT_NEAR(low.r, Sky().r, 12) << "the horizon has the fog's colour";
  const Picture::Texel high = picture.At(3, 1);
  EXPECT_LT(high.r, low.r - 20) << "deeper blue overhead";
  EXPECT_GT(high.b, high.r);
}

TEST_F(SceneRenderTest, ATaggedObjectCastsASoftShadowOnTheGroundUnderIt) {
  physics::PhysicsWorld::Add(world);
  graphics::Camera& camera = Camera({0, 5, -6});
  // Pitching down 40 degrees from a height of 5 meets the ground 5 / tan 40, about 6, ahead. From
  // z = -6 that puts the origin, and the pole near it, in mid-picture.
  camera.GetTransform().SetEulerAngles({40, 0, 0});
  graphics::MeshRenderer& ground = Mesh(graphics::Shape::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f});
  auto& floor = ground.Object().Add<physics::BoxCollider>();
  // The box is 0.2 thick and centred 0.1 below the plane, so its top is at y = 0, level with the
  // ground that is drawn.
  floor.size = {10, 0.2f, 10};
  floor.center = {0, -0.1f, 0};
  engine::SceneObject& pole =
      Mesh(graphics::Shape::Cylinder, {1, 1, 0}, {0.3f, 0.3f, 0.9f}).Object();
  pole.GetTransform().SetLocalScale({0.3f, 1, 0.3f});
  auto total = [](const Picture& p) {
    long sum = 0;
    for (int y = 0; y < kSize.y; ++y)
      for (int x = 0; x < kSize.x; ++x) sum += Brightness(p.At(x, y));
    return sum;
  };
  // Taken while the pole has no tag, so that the pole itself is in both sums and the drop comes
  // from the shadow. A fall of 2000 is, for example, 100 pixels each darker by 20 over their three
  // channels.
  const long unshadowed = total(Draw());
  pole.SetTag("Enemy");
  world.Step(1.0f / 50.0f);  // the collider takes its place in the physics
  const long shadowed = total(Draw());
  EXPECT_LT(shadowed, unshadowed - 2000) << "a dark disc round the pole's foot";
  pole.GetTransform().SetPosition({2, 30, 0});
  const long high = total(Draw());
  EXPECT_GT(high, shadowed) << "fainter from higher up";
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
  // The sphere stands between the camera and the red box. Keyword, late queue and alpha are set
  // together here, and the mix is then read where sphere and box overlap.
  material->EnableKeyword("_ALPHABLEND_ON");
  material->SetRenderQueue(3000);
  material->SetAlpha(0.5f);
  picture = Draw();
  const Picture::Texel mixed = picture.At(80, 45);
  EXPECT_GT(mixed.r, 40) << "red shows through";
  EXPECT_GT(mixed.b, 60) << "blue over it";

  // The alpha stays at 0.5, so this also shows that a low alpha alone does not make a surface
  // see-through.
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
  // The same scene is drawn twice with the keyword as the one difference, so comparing a pixel
  // with itself cancels out the sky and the shading behind the glow. Pixel 98 is 2 outside the
  // box's edge at 96 and within the rim's reach of about 100.
  const Picture glowing = Draw();
  EXPECT_GT(Brightness(glowing.At(80, 45)), Brightness(plain.At(80, 45)) + 40);
  // Just outside the box's right edge, 16 pixels from the centre; the rim reaches about 20.
  EXPECT_GT(Brightness(glowing.At(80 + 18, 45)), Brightness(plain.At(80 + 18, 45)) + 10);
}

TEST_F(SceneRenderTest, ATextureOffsetScrollsThePatternAndAWholeTurnComesBack) {
  graphics::Camera& camera = Camera({0, 6, 0});
  camera.GetTransform().SetEulerAngles({90, 0, 0});  // looking straight down
  graphics::MeshRenderer& plane = Mesh(graphics::Shape::Plane, {0, 0, 0}, {1, 1, 1});
  // Samples 70 pixels down the middle column, the direction in which the second texture coordinate
  // moves the pattern, and keeps 10 rows clear of the top and bottom.
  auto row = [&] {
    const Picture picture = Draw();
    std::vector<int> values;
    for (int y = 10; y < 80; ++y) values.push_back(Brightness(picture.At(80, y)));
    return values;
  };
  // Gives the mean change per sample, cut to a whole number. The first list must not be empty, and
  // the second must be at least as long.
  auto difference = [](const std::vector<int>& a, const std::vector<int>& b) {
    long total = 0;
    for (size_t i = 0; i < a.size(); ++i) total += std::abs(a[i] - b[i]);
    return total / static_cast<long>(a.size());
  };
  const std::vector<int> still = row();
  plane.FirstMaterial()->SetTextureOffset("_MainTex", {0.0f, 1.0f / 8.0f});  // one cell
  const std::vector<int> scrolled = row();
  // An offset of 1 is eight cells of 1/8, one full repeat, so the samples should match the unmoved
  // ones but for rounding.
  plane.FirstMaterial()->SetTextureOffset("_MainTex", {0.0f, 1.0f});
  const std::vector<int> turned = row();
  EXPECT_GT(difference(still, scrolled), 8) << "light and dark cells swapped";
  EXPECT_LT(difference(still, turned), 4) << "the pattern repeats";
}

TEST_F(SceneRenderTest, TheWeaponsFlashesAndTrailsGlowOverTheScene) {
  Camera({0, 1, -6});
  weapons::Bursts bursts;
  // The world gets the address of this local object, so bursts added or cleared later in the test
  // show in the next Draw without providing it again.
  world.Provide(&bursts);
  const Picture before = Draw();
  bursts.Add(weapons::BurstKind::MuzzleFlash, {0, 1, 0}, {1, 0, 0}, 1.0f, world.Time().time);
  const Picture flash = Draw();
  EXPECT_GT(Brightness(flash.At(82, 45)), Brightness(before.At(82, 45)) + 60) << "a flash";

  engine::SceneObject& shot = world.CreateObject("Shot");
  shot.GetTransform().SetPosition({0, 1, 0});
  shot.GetTransform().SetEulerAngles({0, 90, 0});  // flying along +x
  shot.Add<weapons::GroundProjectile>().Speed = 100.0f;
  world.Step(1.0f / 50.0f);  // 2 m to the right, a 2 m trail behind it
  // Empties the provided object in place, so the muzzle flash cannot be counted as part of the
  // trail.
  bursts = weapons::Bursts();
  const Picture trail = Draw();
  // The picture without the shot has to come second, since it is made by switching the shot off.
  // Both are drawn at the same world time, which leaves the shot and its trail as the difference
  // along row 45.
  const Picture plain = [&] {
    shot.SetActive(false);
    return Draw();
  }();
  int glowing = 0;
  for (int x = 0; x < kSize.x; ++x) {
    glowing += Brightness(trail.At(x, 45)) > Brightness(plain.At(x, 45)) + 30 ? 1 : 0;
  }
  EXPECT_GT(glowing, 0) << "a trail behind the shot";
}

TEST_F(SceneRenderTest, WithoutAnEnabledCameraTheFrameIsBlack) {
  Mesh(graphics::Shape::Box, {0, 1, 0}, {1, 0, 0});
  graphics::Camera& camera = Camera({0, 1, -6});
  camera.SetEnabled(false);
  const Picture picture = Draw();
  EXPECT_EQ(Brightness(picture.At(80, 45)), 0);
  // This corner would show sky if a camera were in use, so it proves that the background is left
  // out as well as the box. The camera still has its main flag set; being disabled is what counts.
  EXPECT_EQ(Brightness(picture.At(3, 3)), 0);
}

}  // namespace
}  // namespace render
