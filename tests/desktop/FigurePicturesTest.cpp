// The hero as a person of the soldiers' build, drawn offscreen from the real scene files and
// posed by what his animation controller is fed: standing and running seen from behind and from
// the side, jumping, in the saddle of the motorbike and in both of its cut-scenes, lying into
// his flight, on his board, and as the finished figure of the air and water assemblies. Each
// picture shows the parts of the figure where the pose put them, in their own colours; the
// hands stay on the grips the IK gives them.

#include "ScreenPictures.h"

#include <SDL2/SDL_events.h>

#include <glm/geometric.hpp>

#include "camera/OrbitCamera.h"
#include "platform/anim/FigurePose.h"
#include "platform/engine/Math.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/CameraView.h"

namespace app {
namespace {

// The figure's parts that show their own colour from behind and from his left (the gun is on
// his right); the assemblies put their own helmet over his.
const std::vector<std::string> kFigure = {"Torso", "Helmet", "ThighL", "ThighR", "ShinL", "ShinR"};
const std::vector<std::string> kSuited = {"Torso", "ThighL", "ThighR", "ShinL", "ShinR"};

class FigurePictures : public ScreenPictures {
 protected:
  void StartLevel(const std::string& mode) {
    Start("0_MainMenu", {{"Policy", 1}});
    Run("wait 2\ntap Play\nwait 1\ntap " + mode + "\ntap Select\nwait 6.5\ntap Level1\n" +
        "tap Start\nwait 6.5\nexpect scene " + mode + "\ntap Popups/Story/OK\n");
  }

  void Key(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    events_->Handle(event);
  }

  const anim::FigurePose& PoseOf(const std::string& path) {
    const engine::SceneObject* object = World().Find(path);
    EXPECT_TRUE(object) << path;
    const auto* pose = object ? object->Get<anim::FigurePose>() : nullptr;
    EXPECT_TRUE(pose) << path;
    static const anim::FigurePose none;
    return pose ? *pose : none;
  }

  glm::vec3 At(const std::string& path) {
    const engine::SceneObject* object = World().Find(path);
    EXPECT_TRUE(object) << path;
    return object ? object->GetTransform().Position() : glm::vec3(0.0f);
  }
  using ScreenPictures::At;

  // The bottom end of a shin capsule.
  glm::vec3 Foot(const std::string& shin) {
    const engine::Transform& t = World().Find(shin)->GetTransform();
    return t.Position() - t.Up() * t.LossyScale().y;
  }

  // Takes the play camera off its orbit and puts it `distance` to the left of `path`, a little
  // above his chest, looking at him.
  void LookFromTheSide(const std::string& path, const std::string& cameraName = "Main Camera",
                       float distance = 5.0f) {
    engine::SceneObject& camera = *World().Find(cameraName);
    camera.Get<game::OrbitCamera>()->SetEnabled(false);
    const engine::Transform& hero = World().Find(path)->GetTransform();
    const glm::vec3 chest = hero.Position() + glm::vec3(0.0f, 1.1f, 0.0f);
    const glm::vec3 from = chest - hero.Right() * distance + glm::vec3(0.0f, 0.4f, 0.0f);
    camera.GetTransform().SetPosition(from);
    camera.GetTransform().SetRotation(engine::LookRotation(chest - from));
  }

  // Where a world point lies on the canvas (units up from the bottom) in the last picture.
  glm::vec2 OnCanvas(glm::vec3 point) {
    const std::optional<render::CameraView>& view = renderer_->Scene().View();
    EXPECT_TRUE(view) << "a camera looked at the world";
    if (!view) return glm::vec2(-1.0f);
    const glm::vec4 clip = view->ViewProjection() * glm::vec4(point, 1.0f);
    return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(kPicture);
  }

  // The part's own colour under any light: its hue, not darkened to black.
  static bool OfColour(render::Picture::Texel texel, glm::vec3 colour) {
    const glm::vec3 seen = glm::vec3(texel.r, texel.g, texel.b) / 255.0f;
    return glm::length(seen) > 0.06f &&
           glm::dot(glm::normalize(seen), glm::normalize(colour)) > 0.98f;
  }

  // Each part of the figure under `root` shows its colour at (or within a few pixels of) the
  // point where the pose put it; a part hidden, left where the scene had it or drawn in another
  // colour does not.
  void ExpectFigureDrawn(const std::string& root, const std::vector<std::string>& parts) {
    const ui::Rect picture{glm::vec2(0.0f), glm::vec2(kPicture)};
    for (const std::string& name : parts) {
      const engine::SceneObject* part = World().Find(root + "/" + name);
      ASSERT_TRUE(part) << root << "/" << name;
      auto* mesh = const_cast<engine::SceneObject*>(part)->Get<graphics::MeshRenderer>();
      ASSERT_TRUE(mesh && mesh->FirstMaterial()) << name;
      const glm::vec3 colour = glm::vec3(mesh->FirstMaterial()->Color());
      const glm::vec2 at = OnCanvas(part->GetTransform().Position());
      ASSERT_TRUE(picture.Contains(at)) << name << " in the picture";
      bool shown = false;
      for (int dx = -4; dx <= 4 && !shown; dx += 2) {
        for (int dy = -4; dy <= 4 && !shown; dy += 2) {
          shown = OfColour(At(at + glm::vec2(dx, dy)), colour);
        }
      }
      const render::Picture::Texel seen = At(at);
      EXPECT_TRUE(shown) << root << "/" << name << " at " << at.x << ", " << at.y << " shows "
                         << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);
    }
  }

  // The hands sit on the grips the IK holds them to.
  void ExpectHandsOn(const std::string& root, const std::string& right, const std::string& left) {
    EXPECT_LT(glm::length(At(root + "/RightHand") - At(right)), 0.01f) << root;
    EXPECT_LT(glm::length(At(root + "/LeftHand") - At(left)), 0.01f) << root;
  }

  // The strides of the next `frames`: how far a thigh swings either way of upright.
  float WidestStride(const std::string& path, int frames) {
    float widest = 0.0f;
    for (int i = 0; i < frames; ++i) {
      Run("frames 1\n");
      const anim::FigurePose::Pose& pose = PoseOf(path).Shown();
      widest = std::max(widest, std::abs(pose.left.swing - pose.lean));
      const float feet = std::min(Foot(path + "/ShinL").y, Foot(path + "/ShinR").y);
      EXPECT_NEAR(feet, At(path).y, 0.05f) << "the lower foot on the ground, frame " << i;
    }
    return widest;
  }
};

TEST_F(FigurePictures, OnFootFromBehindAndFromTheSide) {
  StartLevel("Land");
  Run("wait 1\n");
  Draw("hero_behind");
  ExpectFigureDrawn("Player", kFigure);
  ExpectHandsOn("Player", "Player/RightGrip", "Player/LeftGrip");
  EXPECT_LT(WidestStride("Player", 10), 1.0f) << "standing still";

  Key(SDL_SCANCODE_W, true);  // he runs away from the camera
  Run("wait 1\n");
  EXPECT_GT(WidestStride("Player", 40), 20.0f) << "running";
  Draw("hero_run_behind");
  ExpectFigureDrawn("Player", kFigure);
  Key(SDL_SCANCODE_W, false);

  Key(SDL_SCANCODE_D, true);  // he runs to the right, across the camera
  Run("wait 1\n");
  EXPECT_GT(WidestStride("Player", 40), 20.0f) << "running";
  LookFromTheSide("Player");
  Draw("hero_run_side");
  ExpectFigureDrawn("Player", kFigure);
  ExpectHandsOn("Player", "Player/RightGrip", "Player/LeftGrip");

  Key(SDL_SCANCODE_SPACE, true);
  Run("frames 12\n");
  Key(SDL_SCANCODE_SPACE, false);
  LookFromTheSide("Player");
  Draw("hero_jump_side");
  EXPECT_GT(PoseOf("Player").Shown().left.knee, 40.0f) << "the knees drawn up";
  ExpectFigureDrawn("Player", kFigure);
  Key(SDL_SCANCODE_D, false);
}

// Seated on the bike's frame with a foot down while it stands, both feet up once it rides; the
// hands on the handlebar's grips. The cut-scenes show the same figure seated and standing.
TEST_F(FigurePictures, TheRiderAndTheBikesCutScenes) {
  StartLevel("Land");
  Run("wait 0.5\nbutton Switch down\nframes 1\nbutton Switch up\nwait 2.7\n"
      "expect active HeroToBike\n");
  Draw("bike_mount");
  ExpectFigureDrawn("HeroToBike/Rider", kFigure);
  EXPECT_LT(Foot("HeroToBike/Rider/ShinL").y, Foot("HeroToBike/Rider/ShinR").y - 0.2f)
      << "seated, a foot down";

  Run("wait 2\nexpect inactive HeroToBike\nexpect active Bike\n");
  EXPECT_LT(Foot("Bike/Frame/ShinL").y, Foot("Bike/Frame/ShinR").y - 0.2f) << "standing still";
  Key(SDL_SCANCODE_W, true);
  Run("wait 1.5\n");
  EXPECT_NEAR(Foot("Bike/Frame/ShinL").y, Foot("Bike/Frame/ShinR").y, 0.05f) << "riding";
  ExpectHandsOn("Bike/Frame", "Bike/Frame/GripR", "Bike/Frame/GripL");
  LookFromTheSide("Bike", "Bike Camera");
  Draw("bike_ride_side");
  ExpectFigureDrawn("Bike/Frame", kFigure);
  Key(SDL_SCANCODE_W, false);

  Run("wait 1\nbutton Switch down\nframes 1\nbutton Switch up\nwait 1\n"
      "expect active BikeToHero\n");
  Draw("bike_dismount");
  ExpectFigureDrawn("BikeToHero/Rider", kFigure);
  EXPECT_NEAR(Foot("BikeToHero/Rider/ShinL").y, Foot("BikeToHero/Rider/ShinR").y, 0.01f)
      << "standing";
}

// The finished figure of the air assembly, then the hero lying into his flight, from the side.
TEST_F(FigurePictures, TheAirAssemblyAndTheFlight) {
  StartLevel("Air");
  Run("wait 0.5\nbutton Fly down\nframes 1\nbutton Fly up\nwait 11\n");
  Draw("air_assembly");
  ExpectFigureDrawn("StartAnimation/Suit", kSuited);

  Run("wait 4\nexpect active HUD/Map\nexpect state isFly true\nplace Player 0 7 -130\nwait 1\n");
  const engine::Transform& torso = World().Find("Player/Torso")->GetTransform();
  const engine::Transform& hero = World().Find("Player")->GetTransform();
  EXPECT_GT(glm::dot(torso.Up(), hero.Forward()), 0.9f) << "lying along his heading";
  LookFromTheSide("Player");
  Draw("air_flight_side");
  ExpectFigureDrawn("Player", kFigure);
  ExpectHandsOn("Player", "Player/RightMove", "Player/LeftMove");
}

// The finished figure of the water assembly, then the hero on his board, wide-legged.
TEST_F(FigurePictures, TheWaterAssemblyAndTheBoard) {
  StartLevel("Water");
  Run("wait 11\n");
  Draw("water_assembly_final");
  ExpectFigureDrawn("StartAnimation/Suit", kSuited);

  Run("wait 4\nexpect active HUD/Map\nplace Player -100 0 6\nwait 1\n");
  Key(SDL_SCANCODE_D, true);
  Run("wait 1\n");
  const anim::FigurePose::Pose& pose = PoseOf("Player").Shown();
  EXPECT_GT(pose.left.spread, 5.0f) << "his feet apart across the board";
  EXPECT_GT(pose.left.knee, 20.0f) << "crouched into the speed";
  LookFromTheSide("Player");
  Draw("water_board_side");
  ExpectFigureDrawn("Player", kFigure);
  Key(SDL_SCANCODE_D, false);
}

}  // namespace
}  // namespace app
