// The blows the kit reports for the front end's hit marks and hurt flashes: each names its target,
// the fighter whose shot it was and where it came from, and how hard it was.

#include <vector>

#include "WeaponsFixture.h"
#include "platform/weapons/Strikes.h"
#include "platform/weapons/WeaponController.h"

namespace weapons {
namespace {

// Hands the world a Strikes object, which is how blows dealt by the receivers come to be recorded.
// Tests deal damage and then read the record through All().
class StrikesTest : public WeaponsTest {
 protected:
  StrikesTest() { world.Provide(&strikes); }

  std::vector<Strike> All() const {
    std::vector<Strike> all;
    // Starting below zero takes in blows dealt before the first step, when no time has passed. The
    // strikes are copied out, so later blows don't change a list already taken.
    strikes.ForEachSince(-1.0, [&all](const Strike& s) { all.push_back(s); });
    return all;
  }

  Strikes strikes;
};

TEST_F(StrikesTest, AShotsBlowNamesItsFighterWhereHeStoodAndHowHardItWas) {
  GroundDamageReceiver& target = Target("enemy", {0, 0, 20}, 100.0f);
  engine::SceneObject& hero = world.CreateObject("hero");
  hero.GetTransform().SetPosition({0, 0, 0});
  hero.Add<physics::BoxCollider>();
  hero.Add<GroundWeaponController>();
  Gun(hero, ShotTemplate(25)).Shoot();
  // 30 frames are 0.6 s, in which a shot at 50 units/s can cover 30 units, enough for the 20 to
  // the target. 25 damage out of 100 gives the share of 0.25.
  Frames(30);
  const std::vector<Strike> all = All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].target.Get(), &target.Object());
  EXPECT_EQ(all[0].attacker.Get(), &hero);
  EXPECT_EQ(all[0].from, glm::vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(all[0].share, 0.25f);
  EXPECT_TRUE(all[0].byShot);
  EXPECT_FALSE(all[0].killed);
}

TEST_F(StrikesTest, AKillIsTheLastBlowAndStaysListedAfterItsTargetIsGone) {
  GroundDamageReceiver& target = Target("enemy", {0, 0, 0}, 30.0f);
  target.ApplyDamage(20);
  // Health goes 30, 10, -10. The share is the full 20 of the blow over 30, although just 10 health
  // was left.
  target.ApplyDamage(20);
  Frames(1);
  const std::vector<Strike> all = All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_FALSE(all[0].killed);
  EXPECT_TRUE(all[1].killed);
  EXPECT_FLOAT_EQ(all[1].share, 20.0f / 30.0f) << "measured against the health it started with";
  // The record outlives the object: its target reference reads as empty after the step, but the
  // entry remains.
  EXPECT_FALSE(all[1].target) << "the kit's death removed it";
  EXPECT_FALSE(all[1].attacker) << "no shot dealt it";
  EXPECT_FALSE(all[1].byShot);
}

TEST_F(StrikesTest, AnExplosionsBlowsComeFromWhereItsUnownedShotSetOff) {
  GroundDamageReceiver& near = Target("near", {2, 0, 5});
  GroundDamageReceiver& beside = Target("beside", {-2, 0, 5});
  engine::SceneObject& shot = ShotTemplate(10, true);
  auto& p = *shot.Get<GroundProjectile>();
  p.ExplosionRadius = 6.0f;
  // At 10 units/s for 0.1 s the shot flies about 1 unit, from z = 2 to z = 3. Both targets are
  // then about 2.8 units away, well inside the radius of 6.
  p.LifeTime = 0.1f;  // goes off in the air, short of both
  p.Speed = 10.0f;
  world.CreateCopy(shot, {0, 0, 2}, {1, 0, 0, 0});
  Frames(10);
  const std::vector<Strike> all = All();
  ASSERT_EQ(all.size(), 2u);
  for (const Strike& s : all) {
    EXPECT_TRUE(s.target.Get() == &near.Object() || s.target.Get() == &beside.Object());
    // The origin is where the shot was created, not the point about a unit further on where it
    // exploded.
    EXPECT_EQ(s.from, glm::vec3(0, 0, 2));
    EXPECT_FALSE(s.attacker);
  }
}

TEST_F(StrikesTest, EachBlowIsKeptInTurnCappedAtFullHealthAndNoBlowOfNothing) {
  engine::SceneObject& hero = world.CreateObject("hero");
  GroundDamageReceiver& target = Target("enemy", {0, 0, 0}, 1000.0f);
  {
    // Damage dealt while this scope is alive is credited to the hero's shot. It ends with the
    // block, so the block's extent decides which blows count as his.
    const ShotScope shot(world, &hero, {0, 0, 0});
    target.ApplyDamage(0);
    target.ApplyDamage(1);
  }
  target.ApplyDamage(1);  // after the shot: nobody's
  for (int i = 0; i < 40; ++i) target.ApplyDamage(1);
  // 100 damage against 30 health would be a share of 3.33, which is held to 1.
  Target("tough", {0, 0, 5}, 30.0f).ApplyDamage(100);
  const std::vector<Strike> all = All();
  // One blow inside the scope, one just after it, 40 in the loop and one on the tough target make
  // 43.
  ASSERT_EQ(all.size(), 43u) << "no blow of 0; every other one, in turn";
  EXPECT_TRUE(all[0].byShot);
  EXPECT_FLOAT_EQ(all[0].share, 0.001f);
  EXPECT_FALSE(all[1].byShot) << "the shot was over";
  EXPECT_FLOAT_EQ(all.back().share, 1.0f) << "no more than all of it";
}

TEST_F(StrikesTest, ShotsOutsideAnyWorldThatListensLeaveNothing) {
  // Withdraws the listener that the fixture provided. The type is spelled out because nullptr
  // gives nothing to deduce it from.
  world.Provide<Strikes>(nullptr);
  Target("enemy", {0, 0, 0}).ApplyDamage(10);
  EXPECT_TRUE(All().empty());
}

TEST_F(StrikesTest, AKillByTheConfirmedTagPlaysItsClipFromTheKillerAndNoOtherBlowDoes) {
  strikes.ConfirmKillsBy("Player", "confirm.kill");
  SoundWatch& sounds = world.CreateObject("ears").Add<SoundWatch>();
  engine::SceneObject& hero = world.CreateObject("hero");
  hero.SetTag("Player");
  engine::SceneObject& turret = world.CreateObject("turret");
  // The step runs inside the scope and lets SoundWatch note the frame's sounds. Target sets no hit
  // or death sounds, so the confirmation is the one clip expected.
  const auto blow = [&](engine::SceneObject* by, GroundDamageReceiver& target, int damage) {
    const ShotScope shot(world, by, {0, 0, 0});
    target.ApplyDamage(damage);
    Frames(1);
  };
  GroundDamageReceiver& first = Target("first", {0, 0, 10}, 20.0f);
  blow(&hero, first, 10);
  blow(&turret, Target("second", {0, 0, 12}, 10.0f), 10);
  blow(nullptr, Target("third", {0, 0, 14}, 10.0f), 10);
  EXPECT_TRUE(sounds.clips.empty()) << "a hit, a kill by another, a kill by nobody";
  // The hero's first hit left 10 of 20 health, so this one kills, and as he carries the confirmed
  // tag the clip plays.
  blow(&hero, first, 10);
  EXPECT_EQ(sounds.clips, std::vector<std::string>{"confirm.kill"});
}

}  // namespace
}  // namespace weapons
