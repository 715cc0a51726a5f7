#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "HeroPlayFixture.h"
#include "arms/WeaponsHandler.h"
#include "hero/BikeToHero.h"
#include "hero/HeroToBike.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {
namespace {

// The new parts begin at the start positions and move to the targets, where the old parts stand. A
// only rises while B also moves along z, so mixed-up parts would show.
constexpr glm::vec3 kStartA{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kStartB{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kTargetA{0.0f, 5.0f, 0.0f};
constexpr glm::vec3 kTargetB{1.0f, 5.0f, 2.0f};
constexpr glm::vec3 kCamStart{0.0f, 2.0f, -5.0f};

// Seconds to frames at sixty a second: 2.5 gives 150. Rounding keeps a product just below a whole
// number from losing a frame.
int FramesFor(float seconds) {
  return static_cast<int>(std::lround(seconds * 60.0f));
}

// The land level around a cut-scene: its root starts inactive, the sequence sits on a child so
// the hand-over must reach the root, and the new character waits invulnerable as the switch
// leaves it.
template <class Sequence>
class TransformationTest : public HeroPlayTest {
 protected:
  TransformationTest() {
    sequence.newParts = {&newA, &newB};
    sequence.oldParts = {&oldA, &oldB};
    sequence.cam = &cam;
    sequence.canvas = &controls;
    Place(newA, kStartA);
    Place(newB, kStartB);
    Place(oldA, kTargetA);
    Place(oldB, kTargetB);
    Place(cam, kCamStart);

    world.CreateObject("Game_Controller").Add<ControllerDouble>().Player = &player;
    // Set as the switch leaves it, so that its clearing proves the hand-over took place. The
    // canvas and the crosshair below start off for the same reason.
    player.Add<weapons::GroundDamageReceiver>().isSwitch = true;
    ScreenDouble& screen = world.CreateObject("GamePlayScript").Add<ScreenDouble>();
    screen.map = HudPanel("Map");
    screen.pause = HudPanel("Pause");
    screen.health = HudPanel("Health");
    controls.Add<ui::Canvas>().SetEnabled(false);
    world.CreateObject("WeaponsHandler").Add<WeaponsHandler>().weapons.emplace_back(&gun);
    gun.ShowCrosshair = false;
  }

  static void Place(engine::SceneObject& object, glm::vec3 position) {
    object.GetTransform().SetLocalPosition(position);
  }
  static glm::vec3 At(const engine::SceneObject& object) {
    return object.GetTransform().LocalPosition();
  }
  // Inactive from the start.
  engine::SceneObject& HudPanel(const std::string& name) {
    engine::SceneObject& panel = world.CreateObject(name);
    panel.SetActive(false);
    return panel;
  }
  engine::SceneObject& Part(const std::string& name) { return world.CreateObject(name, &cut); }

  bool HandedOver() const { return !cut.ActiveSelf(); }
  // Exact comparison is meant: the pose has to be put back, not approached, or the errors would
  // add up over repeated plays.
  bool InStartingPose() const {
    return At(newA) == kStartA && At(newB) == kStartB && At(cam) == kCamStart;
  }
  void Start() {
    cut.SetActive(true);
    sinceStart = 0;
  }
  void Run(int frames) {
    Frames(frames);
    sinceStart += frames;
  }
  // Runs up to one frame before `seconds` after the start, checks the hand-over is still to
  // come, then runs to one frame after it.
  void ExpectHandOverAt(float seconds) {
    // For a hand-over at 2 s straight after Start(), this runs 119 frames, checks, and then goes
    // on to frame 121. A failed assertion leaves only this helper, so the calling test still
    // continues.
    Run(FramesFor(seconds) - 1 - sinceStart);
    ASSERT_FALSE(HandedOver()) << "early";
    Run(2);
    ASSERT_TRUE(HandedOver()) << "late";
  }
  void ExpectPlayResumed() {
    EXPECT_FALSE(player.Get<weapons::GroundDamageReceiver>()->isSwitch);
    for (const char* panel : {"Map", "Pause", "Health"}) {
      EXPECT_TRUE(world.Find(panel)->ActiveSelf()) << panel;
    }
    EXPECT_TRUE(gun.ShowCrosshair);
    EXPECT_TRUE(controls.Get<ui::Canvas>()->Enabled());
  }

  int sinceStart = 0;  // frames
  // Members are built in the order of their declaration, before the constructor's body. The root
  // comes first because the sequence and the parts become its children, and it is inactive already
  // so that nothing plays while the level is put together.
  engine::SceneObject& cut = HudPanel("Cut");
  Sequence& sequence = world.CreateObject("Sequence", &cut).Add<Sequence>();
  engine::SceneObject& newA = Part("NewA");
  engine::SceneObject& newB = Part("NewB");
  engine::SceneObject& oldA = Part("OldA");
  engine::SceneObject& oldB = Part("OldB");
  engine::SceneObject& cam = Part("Cam");
  engine::SceneObject& controls = world.CreateObject("Controls");
  engine::SceneObject& player = world.CreateObject("Bike");
  weapons::GroundLauncher& gun = Launcher<weapons::GroundLauncher>("Gun");
};

using Sequences = ::testing::Types<HeroToBike, BikeToHero>;
TYPED_TEST_SUITE(TransformationTest, Sequences);

TYPED_TEST(TransformationTest, HandsOverToPlayAndEndsInItsStartingPose) {
  this->Start();
  this->ExpectHandOverAt(TypeParam::kHandOver);
  this->ExpectPlayResumed();
  EXPECT_TRUE(this->sequence.Object().ActiveSelf()) << "only the root goes";
  EXPECT_TRUE(this->InStartingPose());
  EXPECT_EQ(tween::Tweens::Of(this->world).Count(this->newA), 0);
}

TYPED_TEST(TransformationTest, AStoppedGameHoldsTheSequence) {
  this->Start();
  this->Run(60);
  const glm::vec3 held = this->At(this->newA);
  this->world.SetTimeScale(0.0f);
  // Thirty seconds of frames go by while game time stands still. Run() counts them all the same,
  // which is why the hand-over is expected thirty seconds later below.
  this->Run(60 * 30);
  EXPECT_FALSE(this->HandedOver());
  EXPECT_EQ(this->At(this->newA), held);
  this->world.SetTimeScale(1.0f);
  this->ExpectHandOverAt(TypeParam::kHandOver + 30.0f);
}

TYPED_TEST(TransformationTest, HiddenBeforeItsHandOverItRestoresThePoseAndStaysHidden) {
  this->Start();
  this->Run(FramesFor(2.5f));
  // Hidden half-way, the sequence has to undo its moves and drop its pending hand-over within this
  // very call, as no frame runs before the next check.
  this->cut.SetActive(false);
  EXPECT_TRUE(this->InStartingPose()) << "at once";
  this->Run(60 * 10);
  EXPECT_TRUE(this->InStartingPose()) << "no move goes on unseen";
  EXPECT_TRUE(this->player.template Get<weapons::GroundDamageReceiver>()->isSwitch)
      << "no hand-over comes later";
  // The replay needs its full time again, so nothing of the broken-off run may carry over.
  this->Start();
  this->ExpectHandOverAt(TypeParam::kHandOver);
}

TYPED_TEST(TransformationTest, MissingPartsAreReportedAndNothingPlays) {
  this->sequence.oldParts = {&this->oldA};
  this->Start();
  this->Run(60 * 10);
  // The exact list also shows that the fault is reported once, not on each of the 600 frames.
  EXPECT_EQ(this->errors, std::vector<std::string>{
                              this->sequence.Type()->name +
                              " on 'Sequence': oldParts needs two objects; the sequence does not "
                              "play"});
  this->errors.clear();
  EXPECT_FALSE(this->HandedOver());
  EXPECT_TRUE(this->InStartingPose());
}

using HeroToBikeTest = TransformationTest<HeroToBike>;

TEST_F(HeroToBikeTest, PlaysTwiceFromTheSamePose) {
  // The second pass fails if the first one left a part displaced or took its targets from a
  // changed pose.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Start();
    for (int frame = 0; frame < FramesFor(HeroToBike::kMoveDelay); ++frame) {
      ASSERT_TRUE(InStartingPose()) << "nothing moves before the delay, frame " << frame;
      Run(1);
    }
    Run(FramesFor(HeroToBike::kMoveTime / 2.0f));
    // A sine ease-out is sin(t * pi / 2), which at t = 0.5 is about 0.707. Part A should then be
    // at a height of about 3.54 of 5; a linear move would be at 2.5, far outside the tolerance.
    const float eased = std::sin(0.5f * std::numbers::pi_v<float> / 2.0f);
    EXPECT_NEAR(At(newA).y, kTargetA.y * eased, 0.15f) << "sine ease-out, half way";
    Run(FramesFor(HeroToBike::kMoveTime / 2.0f) + 1);
    EXPECT_EQ(At(newA), kTargetA);
    EXPECT_EQ(At(newB), kTargetB);
    EXPECT_EQ(At(cam), kCamStart);
    ExpectHandOverAt(HeroToBike::kHandOver);
    EXPECT_TRUE(InStartingPose());
  }
}

TEST_F(HeroToBikeTest, TheTargetsAreWhereTheOldPartsWereWhenTheSequenceStarted) {
  Start();
  // No frame runs between the start and this move, so the targets must be read while the root is
  // being activated.
  Place(oldA, {9.0f, 9.0f, 9.0f});
  Run(FramesFor(HeroToBike::kMoveDelay + HeroToBike::kMoveTime) + 2);
  EXPECT_EQ(At(newA), kTargetA);
}

using BikeToHeroTest = TransformationTest<BikeToHero>;

TEST_F(BikeToHeroTest, ThePartsVanishWhileMovingAndAreBackUnderTheHiddenRoot) {
  Start();
  const std::vector<engine::SceneObject*> parts{&newA, &newB, &oldA, &oldB};
  Run(FramesFor(BikeToHero::kPartsGone) - 1);
  for (engine::SceneObject* part : parts) ASSERT_TRUE(part->ActiveSelf()) << part->Name();
  EXPECT_NE(At(newA), kStartA) << "moving from the start";
  Run(2);
  for (engine::SceneObject* part : parts) EXPECT_FALSE(part->ActiveSelf()) << part->Name();
  const glm::vec3 unseen = At(newA);
  // Half a second on, the part is higher but still short of its target: inactive objects keep
  // being moved.
  Run(30);
  EXPECT_GT(At(newA).y, unseen.y) << "the moves go on unseen";
  EXPECT_LT(At(newA).y, kTargetA.y);
  ExpectHandOverAt(BikeToHero::kHandOver);
  // This reads each part's own flag, which must be on again although the hidden root keeps the
  // part out of sight. Otherwise the next play would begin without its parts.
  for (engine::SceneObject* part : parts) EXPECT_TRUE(part->ActiveSelf()) << part->Name();
  EXPECT_TRUE(InStartingPose());
  Run(60 * 5);
  EXPECT_TRUE(InStartingPose()) << "the moves never finish";
}

}  // namespace
}  // namespace game
