/*
 * Tests how the hero's health gets from a damage receiver to the bars, how pickups add to it, and
 * how losing the hero or touching the water fails the level. The bar tests set HP on a receiver,
 * run a frame and read the image, since a bar takes over new values per frame. A lost player leads
 * to a LevelFail call that stays pending on the bar for two seconds of game time. Pickups and
 * water are driven by calling OnTriggerEnter directly, so no physics step is involved; destroyed
 * objects stay until the frame ends, which several tests rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "level/BossHealth.h"
#include "level/CollisionScript.h"
#include "level/HealthBarController.h"
#include "level/HealthPickup.h"
#include "level/LevelRulesFixture.h"
#include "level/WaterCollision.h"
#include "platform/ui/Image.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {
namespace {

const glm::vec3 kGreen{0, 1, 0};
// The colours are compared with EXPECT_EQ, which allows no tolerance, so the channels are written
// as fractions of 255 and not as rounded decimals.
const glm::vec3 kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f};
const glm::vec3 kRed{1, 0, 0};

// Selects the controller to build and with it the receiver it reads: air bars use the flight
// receiver, land and water bars the ground one.
enum class Bar { Land, Air, Water };

class HealthBarTest : public LevelRulesTest {
 protected:
  // The bar of `kind`, its hero's receiver at `health`; both have had their first frame.
  HealthBarController& MakeBar(Bar kind, float health) {
    // Everything is put in place before the single frame at the end: the image must be assigned
    // and the health set by then, or the first update would work with missing or default values.
    engine::SceneObject& object = world.CreateObject("bar");
    // Grey is none of the three bar colours, so a green bar shows that the controller set the
    // colour itself.
    object.Add<ui::Image>().color = glm::vec3(0.5f);
    HealthBarController* bar = nullptr;
    switch (kind) {
      case Bar::Land:
        bar = &object.Add<LandHealthController>();
        break;
      case Bar::Air:
        bar = &object.Add<AirHealthController>();
        break;
      case Bar::Water:
        bar = &object.Add<WaterHealthController>();
        break;
    }
    bar->filling = object.Get<ui::Image>();
    if (kind == Bar::Air) {
      hero.Add<weapons::FlightDamageReceiver>();
    } else {
      hero.Add<weapons::GroundDamageReceiver>();
    }
    SetHealth(health);
    Frames(1);
    return *bar;
  }
  // Writes to whichever receivers the hero has. Flight HP is a whole number, so a fraction is cut
  // off there: 87.5 would become 87.
  void SetHealth(float health) {
    if (auto* ground = hero.Get<weapons::GroundDamageReceiver>()) ground->HP = health;
    if (auto* flight = hero.Get<weapons::FlightDamageReceiver>())
      flight->HP = static_cast<int>(health);
  }
  static ui::Image& Image(const HealthBarController& bar) { return *bar.filling.Get(); }
  static float Fill(const HealthBarController& bar) { return Image(bar).FillAmount(); }
  static glm::vec3 Colour(const HealthBarController& bar) { return Image(bar).color; }
  // The delayed fail is seen by its name among the bar's pending calls; it turns false once the
  // call has run, whether or not the level was failed by it.
  static bool FailPending(const HealthBarController& bar) {
    return bar.HasPendingCall("LevelFail");
  }
};

struct FillCase {
  const char* name;
  Bar kind;
  float health;
  float fill;
  glm::vec3 colour;
};

class FillAndColour : public HealthBarTest, public ::testing::WithParamInterface<FillCase> {};

// The expected fill is health over the bar's maximum. The colour is judged after one update from a
// green start, so a case in which no threshold applies stays green.
TEST_P(FillAndColour, FollowTheHeroFromAGreenStart) {
  const FillCase c = GetParam();
  HealthBarController& bar = MakeBar(c.kind, c.health);
  EXPECT_FLOAT_EQ(Fill(bar), c.fill);
  EXPECT_EQ(Colour(bar), c.colour);
  EXPECT_EQ(Image(bar).alpha, 1.0f);
  EXPECT_FALSE(FailPending(bar));
}

INSTANTIATE_TEST_SUITE_P(
    Bars, FillAndColour,
    ::testing::Values(FillCase{"LandHalf", Bar::Land, 175, 0.5f, kYellow},
                      FillCase{"LandFull", Bar::Land, 350, 1.0f, kGreen},
                      FillCase{"LandQuarter", Bar::Land, 87.5f, 0.25f, kRed},
                      FillCase{"LandExactlyThirtyPercent", Bar::Land, 105, 0.3f, kGreen},
                      FillCase{"LandSixtyPercent", Bar::Land, 210, 0.6f, kGreen},
                      FillCase{"LandJustAboveOne", Bar::Land, 1.75f, 0.005f, kRed},
                      FillCase{"LandAtOneKeepsItsFill", Bar::Land, 1, 1.0f, kGreen},
                      FillCase{"WaterHalf", Bar::Water, 125, 0.5f, kYellow},
                      FillCase{"WaterFull", Bar::Water, 250, 1.0f, kGreen},
                      FillCase{"WaterTenth", Bar::Water, 25, 0.1f, kRed},
                      FillCase{"AirHalf", Bar::Air, 100, 0.5f, kYellow},
                      FillCase{"AirAtTwo", Bar::Air, 2, 0.01f, kRed},
                      FillCase{"AirAtOneKeepsItsFill", Bar::Air, 1, 1.0f, kGreen},
                      FillCase{"AirFull", Bar::Air, 200, 1.0f, kGreen}),
    [](const auto& param) { return std::string(param.param.name); });

// Fill and colour part ways when the hero heals: the fill rises again to 340/350, but yellow
// doesn't return to green nor red to yellow. A health of 0.5 leaves the fill as it was, so the bar
// isn't emptied by low health.
TEST_F(HealthBarTest, ColoursOnlyGoDownAndAFillAtOneOrBelowStays) {
  HealthBarController& bar = MakeBar(Bar::Land, 175);
  ASSERT_EQ(Colour(bar), kYellow);
  SetHealth(300);
  Frames(1);
  EXPECT_EQ(Colour(bar), kYellow) << "healed above 60 %";
  SetHealth(105);
  Frames(1);
  EXPECT_EQ(Colour(bar), kYellow) << "exactly 30 %";
  SetHealth(50);
  Frames(1);
  EXPECT_EQ(Colour(bar), kRed);
  SetHealth(340);
  Frames(1);
  EXPECT_EQ(Colour(bar), kRed) << "healed above 60 %";
  EXPECT_FLOAT_EQ(Fill(bar), 340.0f / 350.0f);
  SetHealth(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(bar), 340.0f / 350.0f);
}

TEST_F(HealthBarTest, AnAirBarAtOneKeepsItsLastFill) {
  HealthBarController& bar = MakeBar(Bar::Air, 100);
  SetHealth(1);
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(bar), 0.5f);
  EXPECT_EQ(Colour(bar), kYellow);
}

// The player is looked up anew each frame, and the maximum belongs to the bar: the bike's 70 is
// measured against 350, giving 0.2.
TEST_F(HealthBarTest, FollowsTheCharacterThePlayerSwitchesTo) {
  HealthBarController& bar = MakeBar(Bar::Land, 350);
  engine::SceneObject& bike = world.CreateObject("Bike");
  bike.Add<weapons::GroundDamageReceiver>().HP = 70;
  level->Player = bike;
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(bar), 0.2f);
}

// If groundHudHidden is true the ground weapon HUD goes and the flight one stays; if false it is
// the other way round.
struct LossCase {
  const char* name;
  Bar kind;
  bool groundHudHidden;
};

class PlayerLost : public HealthBarTest, public ::testing::WithParamInterface<LossCase> {};

// The destroyed hero is still there during the first frame, so the bar notices the loss in the
// second. From then on 119 frames leave the call pending and the 120th runs it, which is two
// seconds at 60 frames a second.
TEST_P(PlayerLost, EmptiesTheBarHidesTheHudAndFailsTwoSecondsLaterOnce) {
  const LossCase c = GetParam();
  HealthBarController& bar = MakeBar(c.kind, 150);
  world.Destroy(hero);
  Frames(1);  // gone at the end of this frame
  EXPECT_TRUE(HudShown());
  Frames(1);
  EXPECT_EQ(Fill(bar), 0.0f);
  EXPECT_EQ(Colour(bar), kRed);
  EXPECT_EQ(HudShown(), !c.groundHudHidden);
  EXPECT_EQ(FlightHudShown(), c.groundHudHidden);
  EXPECT_TRUE(FailPending(bar));
  Frames(119);
  EXPECT_TRUE(FailPending(bar));
  Frames(1);
  EXPECT_FALSE(FailPending(bar));
  // Both HUDs are switched back on by hand, so that handling the loss a second time would show as
  // one of them going dark during the next 300 frames.
  gun->ShowCrosshair = jetGun->ShowCrosshair = true;
  Frames(300);
  EXPECT_FALSE(FailPending(bar)) << "the loss is handled once";
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(FlightHudShown());
}

INSTANTIATE_TEST_SUITE_P(Bars, PlayerLost,
                         ::testing::Values(LossCase{"Land", Bar::Land, true},
                                           LossCase{"Air", Bar::Air, false},
                                           LossCase{"Water", Bar::Water, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The loss is already handled when MakeBar returns, since it runs a frame. The 600 frames at scale
// 0 don't count towards the delay; the 60 before and 60 after make up the two seconds.
TEST_F(HealthBarTest, APlayerNeverSetIsLostAndTheFailWaitsWhileTheClockStands) {
  level->Player = engine::ObjectRef();
  HealthBarController& bar = MakeBar(Bar::Water, 250);
  EXPECT_EQ(Fill(bar), 0.0f);
  EXPECT_TRUE(FailPending(bar));
  Frames(60);
  world.SetTimeScale(0.0f);
  Frames(600);
  EXPECT_TRUE(FailPending(bar));
  world.SetTimeScale(1.0f);
  Frames(60);
  EXPECT_FALSE(FailPending(bar));
}

// The call does come due, within the 180 frames run, but finds the win. The screen's own LevelFail
// would set gameover even after a win, so the flag staying false shows that the call ended before
// getting there.
TEST_F(HealthBarTest, AWinWithinTheTwoSecondsLeavesTheLevelUnfailed) {
  HealthBarController& bar = MakeBar(Bar::Land, 150);
  world.Destroy(hero);
  Frames(60);
  Session().win = true;
  Frames(120);
  EXPECT_FALSE(FailPending(bar));
  EXPECT_FALSE(Session().gameover);
}

// A missing controller isn't taken for a lost player: the bar gets its green start but no update,
// so 175 doesn't show as half and no fail is set up.
TEST_F(HealthBarTest, WithoutTheLevelsControllerTheBarDoesNothing) {
  // The frame lets the controller really disappear before the bar is made.
  world.Destroy(level->Object());
  Frames(1);
  HealthBarController& bar = MakeBar(Bar::Land, 175);
  Frames(200);
  EXPECT_EQ(Fill(bar), 1.0f);
  EXPECT_EQ(Colour(bar), kGreen);
  EXPECT_FALSE(FailPending(bar));
  EXPECT_TRUE(HudShown());
}

// The wrong receiver is neither a loss nor a reason to fail: the bar keeps its last fill, and five
// frames produce one error, not five.
TEST_F(HealthBarTest, APlayerWithoutTheBarsKindOfReceiverIsReportedOnce) {
  HealthBarController& bar = MakeBar(Bar::Air, 100);
  engine::SceneObject& walker = world.CreateObject("Walker");
  walker.Add<weapons::GroundDamageReceiver>().HP = 20;
  level->Player = walker;
  Frames(5);
  EXPECT_FLOAT_EQ(Fill(bar), 0.5f);
  ASSERT_EQ(TakeErrors().size(), 1u);
}

class PickupTest : public LevelRulesTest {
 protected:
  // The names, tag and clip are set before the first frame, in which the pickup looks for its
  // sound.
  PickupTest() {
    sound.clip = "pickup";
    body.SetTag("Player");
    Frames(1);
  }
  bool PickupThere() const { return pickupRef.Get() != nullptr; }

  audio::AudioSource& sound = world.CreateObject("HealthPickupSound").Add<audio::AudioSource>();
  weapons::GroundDamageReceiver& receiver = hero.Add<weapons::GroundDamageReceiver>();
  engine::SceneObject& body = world.CreateObject("body", &hero);  // the hero's collider
  HealthPickup& pickup = world.CreateObject("pickup").Add<HealthPickup>();
  // Tells whether the pickup still exists. The plain reference above can't be used for that once
  // the object is gone, while this one then yields null. It is declared after the pickup because
  // members are initialised in that order.
  engine::ObjectRef pickupRef{pickup.Object()};
};

// Full health refuses the pickup, but just below it the whole 10 is added with no cap: 345 becomes
// 355, above the 350 it was refused at.
TEST_F(PickupTest, AHeroAtFullHealthLeavesItForLaterWhenItIsTakenOnceWithoutALimit) {
  EXPECT_EQ(pickup.health, 10.0f);
  receiver.HP = 350;
  pickup.OnTriggerEnter(body);
  Frames(1);
  EXPECT_TRUE(PickupThere());
  EXPECT_EQ(receiver.HP, 350.0f);
  EXPECT_FALSE(sound.IsPlaying());

  receiver.HP = 345;
  pickup.OnTriggerEnter(body);
  EXPECT_EQ(receiver.HP, 355.0f);
  EXPECT_TRUE(sound.IsPlaying());
  Frames(1);
  EXPECT_FALSE(PickupThere());
}

// Destruction waits for the end of the frame, so the pickup itself has to remember being taken;
// otherwise the second collider would bring the health to 120.
TEST_F(PickupTest, TwoCollidersOfTheHeroInOneStepTakeItOnce) {
  receiver.HP = 100;
  pickup.OnTriggerEnter(body);
  pickup.OnTriggerEnter(hero);  // still there until the frame ends
  EXPECT_EQ(receiver.HP, 110.0f);
}

// Each of the three lacks one condition: the enemy has the receiver but not the tag, the body has
// lost its tag, and the flyer has the tag but a flight receiver.
TEST_F(PickupTest, OnlyTheHeroWithAGroundReceiverTakesIt) {
  receiver.HP = 100;
  engine::SceneObject& enemy = world.CreateObject("enemy");
  enemy.SetTag("Enemy");
  enemy.Add<weapons::GroundDamageReceiver>().HP = 5;
  pickup.OnTriggerEnter(enemy);
  body.SetTag("Untagged");
  pickup.OnTriggerEnter(body);
  engine::SceneObject& flyer = world.CreateObject("flyer");
  flyer.SetTag("Player");
  flyer.Add<weapons::FlightDamageReceiver>().HP = 5;
  pickup.OnTriggerEnter(flyer);
  Frames(1);
  EXPECT_TRUE(PickupThere());
  EXPECT_EQ(receiver.HP, 100.0f);
  EXPECT_EQ(enemy.Get<weapons::GroundDamageReceiver>()->HP, 5.0f);
  EXPECT_EQ(flyer.Get<weapons::FlightDamageReceiver>()->HP, 5);
  EXPECT_FALSE(sound.IsPlaying());
}

// Uses the base fixture, because PickupTest would create the sound object whose absence is tested
// here.
TEST_F(LevelRulesTest, APickupWithoutItsSoundIsReportedAndStillHeals) {
  auto& receiver = hero.Add<weapons::GroundDamageReceiver>();
  receiver.HP = 50;
  auto& pickup = world.CreateObject("pickup").Add<HealthPickup>();
  pickup.health = 25;
  Frames(1);
  EXPECT_EQ(TakeErrors().size(), 1u);
  pickup.OnTriggerEnter(hero);
  EXPECT_EQ(receiver.HP, 75.0f);
}

// The boat's entry must not use up the one reaction, so the hero's entry after it still fails the
// level and opens popup 1.
TEST_F(LevelRulesTest, TheWaterFailsTheHerosFirstEntryOnly) {
  auto& water = world.CreateObject("water").Add<WaterCollision>();
  Frames(1);
  engine::SceneObject& boat = world.CreateObject("boat");
  boat.SetTag("Enemy");
  water.OnTriggerEnter(boat);
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(HudShown());

  water.OnTriggerEnter(hero);
  EXPECT_TRUE(OverlayUp());
  EXPECT_FALSE(HudShown());
  EXPECT_TRUE(Session().gameover);
  EXPECT_TRUE(screen->popups[1]->ActiveSelf());

  // Overlay and HUD are reset by hand, so that a second reaction to the hero would be visible;
  // none may come.
  overlay.SetActive(false);
  gun->ShowCrosshair = true;
  water.OnTriggerEnter(hero);
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(HudShown());
}

// With a maximum of 400, a health of 100 fills a quarter and 2 fills 0.005, while 1 is skipped and
// keeps the last fill. A destroyed boss also leaves the bar as it was, so the bar doesn't go to 0
// when the boss dies.
TEST_F(LevelRulesTest, TheBossBarFollowsTheBossAboveOneAndKeepsItsFillAfter) {
  engine::SceneObject& bar = world.CreateObject("bossBar");
  auto& image = bar.Add<ui::Image>();
  auto& boss = world.CreateObject("boss").Add<weapons::GroundDamageReceiver>();
  auto& health = bar.Add<BossHealth>();
  EXPECT_EQ(health.MaxHealth, 100.0f);
  health.filling = &image;
  health.m_Player_health = &boss;
  health.MaxHealth = 400;
  boss.HP = 100;
  Frames(1);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
  boss.HP = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
  boss.HP = 2;
  Frames(1);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.005f);
  world.Destroy(boss.Object());
  Frames(3);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.005f);
}

// Even with next set to the overlay, an entry by the hero must neither show it nor hide the weapon
// HUD.
TEST_F(LevelRulesTest, TheCollisionScriptChangesNothing) {
  auto& trigger = world.CreateObject("trigger").Add<CollisionScript>();
  trigger.next = overlay;
  Frames(1);
  trigger.OnTriggerEnter(hero);
  Frames(1);
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(HudShown());
}

}  // namespace
}  // namespace game
