// What the 3D pass draws and in which order, and which camera it looks through.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/weapons/Strikes.h"
#include "render/CameraPicker.h"
#include "render/MeshQueue.h"

namespace render {
namespace {

// Fills a world with renderers and cameras, then checks the list CollectMeshDraws makes for an eye
// at the origin and the camera PickCamera chooses. Mesh and Transparent set up what is drawn, and
// Order turns the draws back into object names. The camera tests depend on when things happen:
// cameras made or enabled without a NextFrame between them count as having come on together. The
// last test joins in the strikes, which change a draw's colour.
class SceneOrderTest : public engine::WorldTest {
 protected:
  graphics::MeshRenderer& Mesh(const std::string& name, glm::vec3 at) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(at);
    return object.Add<graphics::MeshRenderer>();
  }

  // Sets the blend keyword as well as the queue, on the first material only; a queue above the
  // default 3000 puts the object behind the other transparent ones in the order.
  static void Transparent(graphics::MeshRenderer& renderer, int queue = 3000) {
    renderer.FirstMaterial()->EnableKeyword("_ALPHABLEND_ON");
    renderer.FirstMaterial()->SetRenderQueue(queue);
  }

  // A draw carries no name, so it is matched to its renderer by world position. Objects in a test
  // that uses this must stand at different places, or one draw would yield several names.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const MeshDraw& draw : CollectMeshDraws(world, glm::vec3(0.0f))) {
      for (graphics::MeshRenderer* r : world.FindBehaviours<graphics::MeshRenderer>()) {
        // Exact equality is meant: column 3 of a model matrix is its translation, and both sides
        // come from the same transform.
        if (glm::vec3(r->GetTransform().LocalToWorld()[3]) == glm::vec3(draw.model[3])) {
          names.push_back(r->Object().Name());
        }
      }
    }
    return names;
  }

  void NextFrame() { world.Step(1.0f / 60.0f); }
  graphics::Camera& MakeCamera(const std::string& name, bool main) {
    auto& camera = world.CreateObject(name).Add<graphics::Camera>();
    camera.main = main;
    return camera;
  }
};

TEST_F(SceneOrderTest, OpaqueNearToFarThenTransparentFarToNearThenLaterQueues) {
  Mesh("FarOpaque", {0, 0, 9});
  Mesh("NearOpaque", {0, 0, 2});
  Transparent(Mesh("NearGlass", {0, 0, 3}));
  Transparent(Mesh("FarGlass", {0, 0, 8}));
  Transparent(Mesh("Overlay", {0, 0, 1}), 4000);
  Mesh("Background", {0, 0, 5}).FirstMaterial()->SetRenderQueue(1000);
  // The queue outranks distance: Background at 5 comes before NearOpaque at 2, and Overlay,
  // nearest of all at 1, comes last. Within a queue the opaque pair runs 2, 9 and the glass pair
  // 8, 3.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Background", "NearOpaque", "FarOpaque", "FarGlass",
                                               "NearGlass", "Overlay"}));
}

TEST_F(SceneOrderTest, LeavesOutDisabledRenderersAndInactiveObjects) {
  Mesh("Shown", {0, 0, 1});
  Mesh("Off", {0, 0, 2}).SetEnabled(false);
  Mesh("Hidden", {0, 0, 3}).Object().SetActive(false);
  engine::SceneObject& parent = world.CreateObject("Parent");
  parent.SetActive(false);
  graphics::MeshRenderer& child = Mesh("Child", {0, 0, 4});
  // The child's own active flag stays on; only its parent's keeps it out.
  child.Object().SetParent(&parent);
  EXPECT_EQ(Order(), std::vector<std::string>{"Shown"});
}

TEST_F(SceneOrderTest, EachMaterialDrawsTheShapeOnceInOrderWithItsOwnLook) {
  graphics::MeshRenderer& renderer = Mesh("Two", {0, 0, 1});
  renderer.materialNames = {"Body", "Shine"};
  renderer.shape = graphics::Shape::Sphere;
  renderer.Materials()[1].SetColor({0, 1, 0, 1});
  const std::vector<MeshDraw> draws = CollectMeshDraws(world, glm::vec3(0.0f));
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].shape, graphics::Shape::Sphere);
  EXPECT_FLOAT_EQ(draws[0].look.color.g, 1.0f);  // the renderer's colour: white
  // Green is 1 both in white and in the second material's colour, so red is what tells the two
  // looks apart.
  EXPECT_FLOAT_EQ(draws[1].look.color.r, 0.0f);
}

TEST_F(SceneOrderTest, TheModelMatrixCarriesThePoseAndScaleThroughParents) {
  engine::SceneObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  graphics::MeshRenderer& child = Mesh("Child", {0, 0, 0});
  child.Object().SetParent(&parent);
  // Set after the parent, so it is the final local position whatever SetParent made of the earlier
  // pose.
  child.GetTransform().SetLocalPosition({1, 0, 0});
  const std::vector<MeshDraw> draws = CollectMeshDraws(world, glm::vec3(0.0f));
  ASSERT_EQ(draws.size(), 1u);
  const glm::vec4 corner = draws[0].model * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  // The child's origin lands at 10 + 2 * 1 = 12, and the corner's 0.5 doubles to 1, giving 13. The
  // distance below is that of the origin, 12, not of the corner.
  EXPECT_FLOAT_EQ(corner.x, 13.0f);
  EXPECT_FLOAT_EQ(corner.y, 1.0f);
  EXPECT_FLOAT_EQ(draws[0].distance, 12.0f);
}

TEST_F(SceneOrderTest, TheCameraLastEnabledIsCurrentAndTheMainOneWinsATie) {
  EXPECT_EQ(PickCamera(world), nullptr);
  graphics::Camera& side = MakeCamera("Side", false);
  graphics::Camera& main = MakeCamera("Main", true);
  EXPECT_EQ(PickCamera(world), &main) << "appeared together: the main camera";
  graphics::Camera& closeUp = MakeCamera("CloseUp", false);
  // Switched off before the frame ends, so it is out of the running until the test enables it as a
  // cut.
  closeUp.SetEnabled(false);
  NextFrame();
  EXPECT_EQ(PickCamera(world), &main);
  closeUp.SetEnabled(true);
  EXPECT_EQ(PickCamera(world), &closeUp) << "a cut to a camera the scene just enabled";
  // Switching off the object takes its camera out just as disabling the camera does, and the
  // choice follows without a new frame.
  closeUp.Object().SetActive(false);
  EXPECT_EQ(PickCamera(world), &main);
  NextFrame();
  main.SetEnabled(false);
  EXPECT_EQ(PickCamera(world), &side);
  main.SetEnabled(true);
  // Enabled again, it is now the newest as well as the main one.
  EXPECT_EQ(PickCamera(world), &main);
}

TEST_F(SceneOrderTest, OfCamerasThatCameOnTogetherAndNoneMainTheFirstMadeIsDrawnThrough) {
  graphics::Camera& first = MakeCamera("First", false);
  MakeCamera("Second", false);
  MakeCamera("Third", false);
  EXPECT_EQ(PickCamera(world), &first);
}

// A picture drawn now and then (a screenshot, a test) shows the same camera as one drawn every
// frame: the cut that came last, not the main camera that was on all along.
TEST_F(SceneOrderTest, AskedSeldomItStillPicksTheCutThatCameLast) {
  graphics::Camera& main = MakeCamera("Main", true);
  NextFrame();
  graphics::Camera& first = MakeCamera("First", false);
  NextFrame();
  graphics::Camera& second = MakeCamera("Second", false);
  NextFrame();
  // PickCamera has not been called yet in this test, so the order of enabling cannot be pieced
  // together from earlier picks.
  first.SetEnabled(false);
  first.SetEnabled(true);  // switched off and on again in a later frame: the newest once more
  EXPECT_EQ(PickCamera(world), &first);
  first.SetEnabled(false);
  EXPECT_EQ(PickCamera(world), &second);
  second.SetEnabled(false);
  EXPECT_EQ(PickCamera(world), &main);
}

TEST_F(SceneOrderTest, ACutSceneCameraOfHigherDepthWinsOverPlayCamerasEnabledWithOrAfterIt) {
  graphics::Camera& cutScene = MakeCamera("CutScene", false);
  // Depth is compared first, then which camera came on last, and the main flag only settles a tie:
  // here 1 beats the main camera and a newer one, and once it is gone the newer beats the main.
  cutScene.depth = 1.0f;
  graphics::Camera& bike = MakeCamera("BikeCamera", true);
  EXPECT_EQ(PickCamera(world), &cutScene) << "appeared together";
  NextFrame();
  graphics::Camera& later = MakeCamera("Later", false);
  EXPECT_EQ(PickCamera(world), &cutScene) << "enabled after it";
  cutScene.Object().SetActive(false);
  EXPECT_EQ(PickCamera(world), &later) << "the newest play camera once the cut-scene is over";
  later.SetEnabled(false);
  EXPECT_EQ(PickCamera(world), &bike);
}

TEST_F(SceneOrderTest, AFighterTheHeroHitFlashesWhiteAllOverForAMoment) {
  weapons::Strikes strikes;
  world.Provide(&strikes);
  engine::SceneObject& hero = world.CreateObject("Player");
  hero.SetTag("Player");
  engine::SceneObject& turret = world.CreateObject("Turret");
  graphics::MeshRenderer& body = Mesh("Body", {0, 0, 5});
  body.color = {0.2f, 0.2f, 0.6f};
  // The strike below names the turret, which has no renderer of its own, so the flash has to reach
  // the meshes of its children.
  body.Object().SetParent(&turret);
  // Same colour as the body but outside the turret, to show that the flash does not spread.
  Mesh("Crate", {3, 0, 5}).color = {0.2f, 0.2f, 0.6f};
  NextFrame();
  const auto colours = [&] {
    std::vector<float> reds;
    for (const MeshDraw& draw : CollectMeshDraws(world, glm::vec3(0.0f))) {
      reds.push_back(draw.look.color.r);
    }
    return reds;
  };
  strikes.BeginShot(&hero, {0, 0, 0});
  strikes.Add(turret, 0.1f, false, world.Time().time);
  strikes.EndShot();
  const std::vector<float> flashing = colours();
  ASSERT_EQ(flashing.size(), 2u);
  // The two draws' order is not relied on: the larger red must be the flashing body, the smaller
  // the crate.
  EXPECT_GT(std::max(flashing[0], flashing[1]), 0.6f) << "the turret's body, white";
  EXPECT_FLOAT_EQ(std::min(flashing[0], flashing[1]), 0.2f) << "the crate beside it stays";
  // Ten frames at 60 a second are about 0.17 s, by which time the flash is over.
  for (int i = 0; i < 10; ++i) NextFrame();
  for (const float red : colours()) EXPECT_FLOAT_EQ(red, 0.2f) << "a moment only";

  // Added outside BeginShot and EndShot, so the blow has no attacker and must not flash.
  strikes.Add(turret, 0.1f, false, world.Time().time);  // no shot of the hero's
  for (const float red : colours()) EXPECT_FLOAT_EQ(red, 0.2f);
}

}  // namespace
}  // namespace render
