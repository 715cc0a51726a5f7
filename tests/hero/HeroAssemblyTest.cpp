/*
 * Plays a hero's opening sequence frame by frame and checks when cameras switch, items glide and
 * play is handed over. Probe components note a line in the fixture's event list as they switch on
 * or off, and TakeEvents returns the lines gathered so far, so tests also call it to drop one
 * phase's lines before checking the next. Item moves leave no line and are found by polling the
 * tweens. The typed suite runs the shared cases on AirHero and WaterHero, which differ in the
 * items moved per stage, and the tests after it check each one's own hand-over.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "HeroPlayFixture.h"
#include "arms/WeaponsHandler.h"
#include "camera/FOV.h"
#include "camera/LookAt.h"
#include "hero/AirHero.h"
#include "hero/WaterHero.h"
#include "menus/FadeScript.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

// Matches a whole line, so an event carrying a state suffix such as " +hud" is not found by its
// bare name.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::ranges::find(lines, line) != lines.end();
}

// The screen's parts whose switching on the hand-over note in the event list.
class ProbeCanvas : public ui::Canvas {
 public:
  void OnEnabled() override { Note(*this, "controls on"); }
};
class ProbeImage : public ui::Image {
 public:
  void OnEnabled() override { Note(*this, "fade image on"); }
};
// The sequence's cameras, noting "<label> camera on/off", "<label> FOV on/off" and so on.
class ProbeCamera : public graphics::Camera {
 public:
  std::string label;
  void OnEnabled() override { Note(*this, label + " camera on"); }
  void OnDisabled() override { Note(*this, label + " camera off"); }
};
class ProbeFOV : public FOV {
 public:
  std::string label;
  // The override replaces FOV's own work on enabling, so that is called first, before the line is
  // noted.
  void OnEnabled() override {
    FOV::OnEnabled();
    Note(*this, label + " FOV on");
  }
  void OnDisabled() override { Note(*this, label + " FOV off"); }
};
class ProbeLookAt : public LookAt {
 public:
  std::string label;
  void OnEnabled() override { Note(*this, label + " LookAt on"); }
  void OnDisabled() override { Note(*this, label + " LookAt off"); }
};

constexpr int kCams = 5;
// AirHero moves all seven; WaterHero moves six, and its run checks that item 6 stays where it was.
constexpr int kItems = 7;

// The sequence object as the level holds it: inactive until the level starts it, with the
// assembly on a child, so the hand-over must reach the root.
template <class Hero>
class HeroAssemblyTest : public HeroPlayTest {
 protected:
  HeroAssemblyTest() {
    registry.Add<ProbeCanvas>("ProbeCanvas");
    registry.Add<ProbeImage>("ProbeImage");
    registry.Add<ProbeCamera>("ProbeCamera");
    registry.Add<ProbeFOV>("ProbeFOV");
    registry.Add<ProbeLookAt>("ProbeLookAt");
    // The hero was already added by its member initialiser; switching its root off before any
    // frame has run keeps the sequence waiting for Start.
    sequence.SetActive(false);
    hero.mainCamera = mainCamera;
    mainCamera.Add<ProbeCamera>().label = "main";
    for (int i = 0; i < kCams; ++i) hero.cams.emplace_back(Cam(i));
    // The items and their places hang under parents of their own, so only a move in the
    // parents' space lands them on the places' local positions.
    newRig.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    places.GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    for (int i = 0; i < kItems; ++i) {
      const auto f = static_cast<float>(i);
      engine::SceneObject& item = world.CreateObject("new" + std::to_string(i), &newRig);
      // Each item starts at its own depth, so one that never moved can be told by its z of -i.
      item.GetTransform().SetLocalPosition({0.0f, 0.0f, -f});
      engine::SceneObject& place = world.CreateObject("old" + std::to_string(i), &places);
      // Place 2 is at (2, 1, 2) under a parent raised by 5, so its world position is (2, 6, 2); an
      // item moved there in world space would end at local (-8, 6, 2) under the rig at x = 10.
      place.GetTransform().SetLocalPosition({f, 1.0f, 2.0f});
      hero.newItems.emplace_back(item);
      hero.oldItems.emplace_back(place);
    }
  }

  // Entries 0 to 3 a close-up with a FOV, entry 4 the closing shot with a LookAt, and a FOV
  // that the sequence must leave alone; all off until the sequence switches them.
  engine::SceneObject& Cam(int i) {
    const std::string label = "cam" + std::to_string(i);
    engine::SceneObject& cam = world.CreateObject(label);
    cam.Add<ProbeCamera>().label = label;
    cam.Get<ProbeCamera>()->SetEnabled(false);
    cam.Add<ProbeFOV>().label = label;
    cam.Get<ProbeFOV>()->SetEnabled(false);
    if (i == kCams - 1) {
      ProbeLookAt& lookAt = cam.Add<ProbeLookAt>();
      lookAt.label = label;
      lookAt.target = places;
      lookAt.SetEnabled(false);
    }
    return cam;
  }

  // The sequence starts; its first frame follows.
  void Start() {
    sequence.SetActive(true);
    // This frame is not counted in the tests' times: they measure from its end.
    Frames(1);
  }
  bool HandedOver() const { return !sequence.ActiveSelf(); }
  // Starts the sequence and runs it into its closing shot; the lines noted on the way.
  std::vector<std::string> StartToClosingShot() {
    Start();
    // Ten seconds end just after the last camera switch at 9.8 and well before the end at 14.8, so
    // the callers run five more to see the hand-over.
    Frames(60 * 10);
    return TakeEvents();
  }

  // Runs `seconds` less one frame, then checks the hand-over is still to come, then one frame
  // after it is due.
  void ExpectHandOverAfter(float seconds) {
    // For 2 s this runs 119 frames, checks, then runs 2 more: the hand-over may fall on frame 120
    // or 121, which leaves room for a chained call that comes a frame late.
    Frames(static_cast<int>(seconds * 60.0f) - 1);
    ASSERT_FALSE(HandedOver()) << "early";
    Frames(2);
    EXPECT_TRUE(HandedOver()) << "late";
  }

  engine::SceneObject& Item(int i) const { return *hero.newItems[static_cast<std::size_t>(i)]; }
  engine::SceneObject& Place(int i) const { return *hero.oldItems[static_cast<std::size_t>(i)]; }
  // True only while a tween is on the item, so the timeline test has to poll every frame and
  // remember which items have started.
  bool Moving(int i) { return tween::Tweens::Of(world).Count(Item(i)) > 0; }

  engine::SceneObject& sequence = Probed("StartAnimation");
  engine::SceneObject& mainCamera = world.CreateObject("MainCamera");
  engine::SceneObject& newRig = world.CreateObject("NewItems");
  engine::SceneObject& places = world.CreateObject("OldItems");
  Hero& hero = world.CreateObject("Assembly", &sequence).template Add<Hero>();
};

using Heroes = ::testing::Types<AirHero, WaterHero>;
TYPED_TEST_SUITE(HeroAssemblyTest, Heroes);

// What each hero's sequence does, stage by stage: "<seconds since the first frame>: <event>",
// the cameras as they switch and "move <i>" as item i starts to move.
std::vector<std::string> CommonTimeline(const std::vector<std::vector<int>>& moves) {
  // Lines of one stage stand in the order the timeline test gathers them: a camera goes off before
  // the next comes on, and moves follow the camera lines because items are polled last.
  const std::vector<std::vector<std::string>> cameras = {
      {"main camera off", "cam0 camera on", "cam0 FOV on"},
      {"cam0 camera off", "cam0 FOV off", "cam1 camera on", "cam1 FOV on"},
      {"cam1 camera off", "cam1 FOV off", "cam2 camera on", "cam2 FOV on"},
      {"cam2 camera off", "cam2 FOV off", "cam3 camera on", "cam3 FOV on"},
      {"cam3 camera off", "cam3 FOV off", "cam4 camera on", "cam4 LookAt on"},
  };
  const std::vector<std::string> at = {"3.0", "4.7", "6.4", "8.1", "9.8"};
  std::vector<std::string> lines;
  for (std::size_t stage = 0; stage < cameras.size(); ++stage) {
    for (const std::string& camera : cameras[stage]) lines.push_back(at[stage] + ": " + camera);
    if (stage >= moves.size()) continue;
    for (int i : moves[stage]) lines.push_back(at[stage] + ": move " + std::to_string(i));
  }
  lines.emplace_back("14.8: StartAnimation off");
  return lines;
}

// Declared without a body, so a hero added to the suite without its own timeline fails to link.
template <class Hero>
std::vector<std::string> ExpectedTimeline();
template <>
std::vector<std::string> ExpectedTimeline<AirHero>() {
  return CommonTimeline({{0}, {1, 2}, {3, 4}, {5, 6}});
}
template <>
std::vector<std::string> ExpectedTimeline<WaterHero>() {
  return CommonTimeline({{0}, {1}, {2, 3}, {4, 5}});
}

TYPED_TEST(HeroAssemblyTest, SwitchesTheCamerasAndMovesTheItemsStageByStage) {
  this->Start();
  this->TakeEvents();
  std::vector<std::string> timeline;
  std::vector<bool> started(kItems, false);
  for (int frame = 1; frame <= 60 * 16; ++frame) {
    this->Frames(1);
    // Seconds since the first frame, to the tenth below: a chained call may come a frame late.
    char at[16];
    // Six frames make a tenth: frame 180 and frame 181 both give 3.0, and frame 282 gives 4.7.
    std::snprintf(at, sizeof at, "%.1f", std::floor(frame / 6.0) / 10.0);
    // The brackets make a string first; at + ": " alone would add two pointers and not compile.
    for (const std::string& line : this->TakeEvents()) timeline.push_back(at + (": " + line));
    for (int i = 0; i < kItems; ++i) {
      if (started[static_cast<std::size_t>(i)] || !this->Moving(i)) continue;
      started[static_cast<std::size_t>(i)] = true;
      timeline.push_back(at + (": move " + std::to_string(i)));
    }
  }
  EXPECT_EQ(timeline, ExpectedTimeline<TypeParam>());
}

TYPED_TEST(HeroAssemblyTest, HandsOverTheWholeSequenceAfterItsFirstFrame) {
  this->world.CreateObject("Game_Controller").template Add<ControllerDouble>();
  this->TakeEvents();
  this->Frames(60 * 20);
  EXPECT_TRUE(this->TakeEvents().empty()) << "not before the level starts it";
  this->Start();
  this->ExpectHandOverAfter(HeroAssembly::kSequenceSeconds);
  EXPECT_TRUE(this->sequence.FindChild("Assembly")->ActiveSelf()) << "only the root goes";
  this->TakeEvents();
  // The assembly beneath stayed active, so switching on the root brings it back too; the single
  // line expected shows no camera switch and no second hand-over.
  this->sequence.SetActive(true);
  this->Frames(60 * 20);
  EXPECT_TRUE(this->sequence.ActiveSelf()) << "shown again, it does not replay";
  EXPECT_EQ(this->TakeEvents(), std::vector<std::string>{"StartAnimation on"});
}

TYPED_TEST(HeroAssemblyTest, AStoppedGameHoldsTheSequence) {
  this->Start();
  this->Frames(60 * 3 + 30);  // item 0 half way
  this->TakeEvents();
  const glm::vec3 halfWay = this->Item(0).GetTransform().LocalPosition();
  this->world.SetTimeScale(0.0f);
  this->Frames(60 * 30);
  EXPECT_FALSE(this->HandedOver());
  EXPECT_TRUE(this->TakeEvents().empty()) << "no camera switched";
  EXPECT_EQ(this->Item(0).GetTransform().LocalPosition(), halfWay);
  this->world.SetTimeScale(1.0f);
  this->ExpectHandOverAfter(HeroAssembly::kSequenceSeconds - 3.5f);
}

template <class Hero>
constexpr int kItemsMoved = std::is_same_v<Hero, AirHero> ? 7 : 6;

TYPED_TEST(HeroAssemblyTest, EachItemGlidesToWhereItsPlaceIsWhenItsMoveStarts) {
  this->Start();
  this->Frames(60 * 2);
  const glm::vec3 target(4.0f, 4.0f, 4.0f);
  // Moved at 2 s, before item 0's glide begins at 3, so this is the target it must take.
  this->Place(0).GetTransform().SetLocalPosition(target);
  this->Frames(60 + 30);  // half of item 0's second
  // The item starts at x = 0, so x / 4 is the fraction covered: sin(45 degrees) = 0.71 at half
  // time, where a linear glide would give 0.5.
  const float eased = this->Item(0).GetTransform().LocalPosition().x / target.x;
  EXPECT_NEAR(eased, std::sin(0.25f * 3.14159265f), 0.03f) << "sine ease-out";
  this->Place(0).GetTransform().SetLocalPosition({-9.0f, -9.0f, -9.0f});
  this->Frames(60 * 12);
  EXPECT_TRUE(this->HandedOver());
  EXPECT_LT(glm::distance(this->Item(0).GetTransform().LocalPosition(), target), 1e-4f)
      << "the place moved after the move began";
  for (int i = 1; i < kItems; ++i) {
    const glm::vec3 place = this->Place(i).GetTransform().LocalPosition();
    const glm::vec3 start(0.0f, 0.0f, static_cast<float>(-i));
    const glm::vec3 expected = i < kItemsMoved<TypeParam> ? place : start;
    EXPECT_LT(glm::distance(this->Item(i).GetTransform().LocalPosition(), expected), 1e-4f)
        << "item " << i << ", in its parent's space";
  }
}

TYPED_TEST(HeroAssemblyTest, MissingSceneDataIsReportedOnceAndTheStagesGoOn) {
  // Together the resizes leave cams 0 to 2, newItems 0 to 3 and oldItems 0 to 4, so item 4 lacks
  // only its new entry and later ones lack both.
  this->hero.cams.resize(3);
  // This camera is due on at 4.7 s and off at 6.4, yet its missing FOV is reported once.
  this->hero.cams[1] = this->world.CreateObject("Bare");
  this->hero.cams[1]->template Add<ProbeCamera>().label = "bare";
  this->hero.newItems.resize(4);
  this->hero.oldItems.resize(5);
  this->StartToClosingShot();
  this->Frames(60 * 5);
  EXPECT_TRUE(this->HandedOver());
  const std::string where =
      std::string(std::is_same_v<TypeParam, AirHero> ? "AirHero" : "WaterHero") +
      " on 'Assembly': ";
  std::vector<std::string> expected = {"'Bare' has no FOV", "newItems has no entry 4"};
  // The heroes reach the gaps in different orders: AirHero moves item 4 in stage 2, before stage 3
  // asks for cams entry 3, while WaterHero moves it in stage 3, after that camera.
  if (std::is_same_v<TypeParam, AirHero>) {
    expected.insert(expected.end(),
                    {"cams has no entry 3", "newItems has no entry 5", "oldItems has no entry 5",
                     "newItems has no entry 6", "oldItems has no entry 6"});
  } else {
    expected = {"'Bare' has no FOV", "cams has no entry 3", "newItems has no entry 4",
                "newItems has no entry 5", "oldItems has no entry 5"};
  }
  expected.emplace_back("cams has no entry 4");
  for (std::string& line : expected) line = where + line;
  EXPECT_EQ(this->errors, expected);
  this->errors.clear();
  EXPECT_LT(glm::distance(this->Item(3).GetTransform().LocalPosition(),
                          this->Place(3).GetTransform().LocalPosition()),
            1e-4f)
      << "an item with both entries still moves";
}

TYPED_TEST(HeroAssemblyTest, ASceneGivingNoCamerasOrItemsPlaysTheTimingAloneOnItsOwnCamera) {
  // A list left empty is no error, unlike one that is too short.
  this->hero.cams.clear();
  this->hero.newItems.clear();
  this->hero.oldItems.clear();
  this->hero.mainCamera = {};
  this->StartToClosingShot();
  this->Frames(60 * 5);
  EXPECT_TRUE(this->HandedOver());
  // front() runs only when the check fails, as the message is not evaluated otherwise; on an empty
  // list it would be undefined.
  EXPECT_TRUE(this->errors.empty()) << this->errors.front();
  EXPECT_TRUE(this->mainCamera.template Get<ProbeCamera>()->Enabled()) << "play stays on it";
}

TYPED_TEST(HeroAssemblyTest, ALevelWithoutItsControllersStillEndsTheSequence) {
  this->StartToClosingShot();
  this->Frames(60 * 5);
  EXPECT_TRUE(this->HandedOver());
  EXPECT_EQ(this->TakeEvents(), std::vector<std::string>{"StartAnimation off"});
}

using AirHeroTest = HeroAssemblyTest<AirHero>;

TEST_F(AirHeroTest, HandsOverByStartingTheFlightThenEndingTheSequence) {
  world.CreateObject("Game_Controller").Add<ControllerDouble>();
  EXPECT_FALSE(Has(StartToClosingShot(), "StartFly")) << "only at the hand-over";
  Frames(60 * 5);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"StartFly", "StartAnimation off"}));
}

class WaterHeroTest : public HeroAssemblyTest<WaterHero> {
 protected:
  WaterHeroTest() {
    world.CreateObject("Game_Controller").Add<ControllerDouble>();
    ScreenDouble& screen = world.CreateObject("GamePlayScript").Add<ScreenDouble>();
    screen.map = HudPanel("Map");
    screen.pause = HudPanel("Pause");
    screen.health = HudPanel("Health");
    screen.controllsCanvas = controls;
    controls.Add<ProbeCanvas>().SetEnabled(false);

    engine::SceneObject& weapons = world.CreateObject("WeaponsHandler");
    weapons.Add<WeaponsHandler>().weapons.emplace_back(&gun);
    // The crosshair flag stands for the HUD: it is down until the hand-over raises it, and the
    // state suffix reads it.
    gun.ShowCrosshair = false;

    fadeImage.SetEnabled(false);
    fadePanel.Add<FadeScript>().fadeImg = &fadeGroup;
    fadeGroup.alpha = 0.0f;

    // Each event also tells whether the HUD and the fade had come yet.
    events.state = [this] {
      // Read as each event is noted, so the suffixes give the order of steps that note nothing
      // themselves.
      return std::string(gun.ShowCrosshair ? " +hud" : "") +
             (fadeGroup.alpha > 0.0f ? " +fade" : "");
    };
  }

  engine::SceneObject& HudPanel(std::string name) {
    engine::SceneObject& panel = Probed(std::move(name));
    panel.SetActive(false);
    return panel;
  }

  engine::SceneObject& controls = world.CreateObject("Controls");
  weapons::GroundLauncher& gun = Launcher<weapons::GroundLauncher>("Gun");
  engine::SceneObject& fadePanel = world.CreateObject("Fade");
  ui::CanvasGroup& fadeGroup = fadePanel.Add<ui::CanvasGroup>();
  ProbeImage& fadeImage = fadePanel.Add<ProbeImage>();
};

TEST_F(WaterHeroTest, HandsOverInOrderScreenControlsSetUpHudFadeThenTheEnd) {
  EXPECT_FALSE(Has(StartToClosingShot(), "SetInitial")) << "only at the hand-over";
  Frames(60 * 5);
  // The first five lines carry no suffix, so the HUD came after SetInitial; the fade image comes
  // on while alpha is still 0, and by the end alpha has begun to rise.
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                              "Map on", "Pause on", "Health on", "controls on", "SetInitial",
                              "fade image on +hud", "StartAnimation off +hud +fade"}));
  EXPECT_TRUE(controls.Get<ui::Canvas>()->Enabled());
  Frames(60);
  EXPECT_EQ(fadeGroup.alpha, 0.0f) << "the fade has revealed the level";
}

TEST_F(WaterHeroTest, ControlsWithoutACanvasAreReportedAndTheRestGoesOn) {
  ScreenDouble* screen = world.Find("GamePlayScript")->Get<ScreenDouble>();
  // An object that exists but has no Canvas, so the reference itself is good and only the
  // component is missing.
  screen->controllsCanvas = world.CreateObject("Bare");
  Start();
  Frames(60 * 15);
  EXPECT_EQ(errors, std::vector<std::string>{
                        "WaterHero: GamePlayScript.controllsCanvas 'Bare' has no Canvas"});
  errors.clear();
  EXPECT_TRUE(HandedOver());
  EXPECT_TRUE(gun.ShowCrosshair);
}

}  // namespace
}  // namespace game
