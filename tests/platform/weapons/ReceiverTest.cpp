/*
 * Exercises the ground and flight damage receivers: how a hit changes health, which sounds and
 * effects it starts, and what becomes of the object on death. Receivers are hit by direct calls or
 * by a message sent by name. Health, death messages, spawned effects and the return to the pool
 * are checked straight after the hit, while removal and the recorded list of sounds are checked
 * after a step of the world. SoundWatch gathers clips at the end of a frame, so a test that reads
 * its list must step first.
 */
#include <algorithm>

#include "WeaponsFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/SphereCollider.h"
#include "platform/weapons/FlightDamageReceiver.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"
#include "platform/weapons/WeaponController.h"

namespace weapons {
namespace {

using ReceiverTest = WeaponsTest;

TEST_F(ReceiverTest, GroundDamageFollowsHealthAndTheSwitchFlag) {
  struct Case {
    const char* name;
    float hp;
    bool isSwitch;
    float hpAfter;
    int deaths;
  };
  // Zero is still a live value here: a receiver at 0 takes the hit, goes to -10 and dies, while
  // one at -1 ignores it and sends no second death. Reaching exactly 0, as 10 - 10 does, already
  // counts as a death.
  for (const Case& c : {Case{"healthy", 50, false, 40, 0}, Case{"lastHit", 10, false, 0, 1},
                        Case{"atZero", 0, false, -10, 1}, Case{"belowZero", -1, false, -1, 0},
                        Case{"switching", 5, true, 5, 0}}) {
    GroundDamageReceiver& r = Target(c.name, {0, 0, 0}, c.hp);
    r.isSwitch = c.isSwitch;
    // Sent by name, so this also depends on ApplyDamage being registered under that string, as
    // OnDead is for DeathWatch.
    world.SendMessage(r.Object(), "ApplyDamage", 10);
    EXPECT_FLOAT_EQ(r.HP, c.hpAfter) << c.name;
    EXPECT_EQ(r.Object().Get<DeathWatch>()->deaths, c.deaths) << c.name;
  }
}

TEST_F(ReceiverTest, AHitPlaysOneOfItsSoundsWhereTheReceiverIs) {
  GroundDamageReceiver& r = Target("crate", {3, 0, 0});
  r.HitSound = {"thud", "clang"};
  r.ApplyDamage(1);
  // Looked up before any step, because the sound's object lasts just the frame it was played in.
  engine::SceneObject* sound = world.Find("One shot audio");
  ASSERT_NE(sound, nullptr);
  const std::string clip = sound->Get<audio::AudioSource>()->clip;
  EXPECT_TRUE(clip == "thud" || clip == "clang") << clip;
  EXPECT_EQ(sound->GetTransform().Position(), glm::vec3(3, 0, 0));
}

TEST_F(ReceiverTest, ADeathPlaysItsSoundOnceAndAHitListOfOneTakesNoRandomDraw) {
  auto& sounds = world.CreateObject("ears").Add<SoundWatch>();
  // Both receivers start at 15 and take two hits of 10: 15 to 5 is a plain hit, 5 to -5 is the
  // death.
  GroundDamageReceiver& soldier = Target("soldier", {0, 0, 0}, 15);
  soldier.HitSound = {"hit.enemy"};
  soldier.DeathSound = "death.enemy";
  engine::SceneObject& jet = world.CreateObject("jet");
  auto& flyer = jet.Add<FlightDamageReceiver>();
  flyer.HP = 15;
  flyer.HitSound = {"hit.jet"};
  flyer.DeathSound = "death.jet";
  // Built with the same 11 as the fixture's world and never stepped or hit, so its generator stays
  // at the starting point that the tested world is compared with.
  engine::World twin(registry, 11);

  soldier.ApplyDamage(10);
  flyer.ApplyDamage(10);
  Frames(1);
  EXPECT_EQ(sounds.clips, (std::vector<std::string>{"hit.enemy", "hit.jet"}));
  soldier.ApplyDamage(10);
  flyer.ApplyDamage(10);
  Frames(1);
  // The list accumulates over both frames. The fatal hit adds its hit sound first and the death
  // sound after it, for each receiver in the order they were struck.
  EXPECT_EQ(sounds.clips, (std::vector<std::string>{"hit.enemy", "hit.jet", "hit.enemy",
                                                    "death.enemy", "hit.jet", "death.jet"}));
  // Equal next draws show that no hit or death above advanced the world's generator; a single
  // extra draw would put the two out of step.
  EXPECT_EQ(world.Rng().Range(0, 1 << 20), twin.Rng().Range(0, 1 << 20))
      << "the game's random numbers are left as they were";
}

TEST_F(ReceiverTest, HitsPlayEachOfTheirSoundsByChance) {
  auto& sounds = world.CreateObject("ears").Add<SoundWatch>();
  // 1000 health outlasts the twenty hits of 1, so no death interferes with the count.
  GroundDamageReceiver& r = Target("crate", {0, 0, 0}, 1000);
  r.HitSound = {"thud", "clang"};
  for (int i = 0; i < 20; ++i) r.ApplyDamage(1);
  // All twenty sounds are still present at the end of this one frame, so a single step records
  // every hit.
  Frames(1);
  ASSERT_EQ(sounds.clips.size(), 20u);
  const auto thuds = std::count(sounds.clips.begin(), sounds.clips.end(), "thud");
  EXPECT_GT(thuds, 0);
  EXPECT_LT(thuds, 20);
}

TEST_F(ReceiverTest, TheKitsGroundDeathRemovesTheWeaponControllersObject) {
  // The controller sits on the parent and the receiver on the child, so the test can tell removal
  // of the whole soldier from removal of the body alone.
  engine::SceneObject& soldier = world.CreateObject("soldier");
  soldier.Add<GroundWeaponController>();
  engine::SceneObject& body = world.CreateObject("body", &soldier);
  body.Add<DeathWatch>();
  auto& receiver = body.Add<GroundDamageReceiver>();
  engine::SceneObject& effect = world.CreateTemplate("Blast");
  receiver.Effect = engine::TemplateRef(&effect);
  receiver.HP = 5;
  // Moves the body away from its parent, so the effect's position shows that it appears at the
  // receiver and not at the soldier's root.
  body.GetTransform().SetPosition({0, 0, 7});

  receiver.ApplyDamage(5);
  EXPECT_EQ(body.Get<DeathWatch>()->deaths, 1);
  engine::SceneObject* blast = world.Find("Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->GetTransform().Position(), glm::vec3(0, 0, 7));
  // Taken before the step because the plain reference must not be used once the soldier is
  // destroyed; an ObjectRef turns false instead.
  const engine::ObjectRef soldierRef(&soldier);
  Frames(1);
  EXPECT_FALSE(soldierRef);
}

TEST_F(ReceiverTest, FlightDamageRemembersItsAttackerUntilBelowZero) {
  engine::SceneObject& jet = world.CreateObject("jet");
  auto& r = jet.Add<FlightDamageReceiver>();
  r.HP = 10;
  engine::SceneObject& hero = world.CreateObject("hero");
  r.TakeDamage(4, &hero);
  EXPECT_EQ(r.HP, 6);
  EXPECT_EQ(r.LatestHit.Get(), &hero);
  r.ApplyDamage(6);  // the plain message says nobody
  EXPECT_EQ(r.HP, 0);
  EXPECT_EQ(r.LatestHit.Get(), &hero);
  const engine::ObjectRef jetRef(&jet);
  Frames(1);
  EXPECT_FALSE(jetRef) << "an unpooled flight receiver is destroyed";
}

TEST_F(ReceiverTest, APooledFlightReceiverGoesBackToThePoolAndReturnsHealed) {
  world.CreateObject("pool").Add<ObjectPool>();
  engine::SceneObject& drone = world.CreateTemplate("drone");
  drone.Add<PooledObject>();
  drone.Add<FlightDamageReceiver>().HP = 20;

  // The rotation is a quaternion with w first, so {1, 0, 0, 0} means no turn.
  engine::SceneObject* first = ObjectPool::Find(world)->Spawn(drone, {0, 10, 0}, {1, 0, 0, 0});
  auto* receiver = first->Get<FlightDamageReceiver>();
  ASSERT_TRUE(receiver->objPool) << "the pool link is there when the object is created";
  // 20 - 25 is below zero, yet the pooled object is switched off and not destroyed, which is why
  // the pointer can still be used after the step.
  receiver->ApplyDamage(25);
  EXPECT_FALSE(first->ActiveSelf());
  Frames(1);
  engine::SceneObject* again = ObjectPool::Find(world)->Spawn(drone, {5, 10, 0}, {1, 0, 0, 0});
  EXPECT_EQ(again, first) << "reused";
  EXPECT_EQ(again->Get<FlightDamageReceiver>()->HP, 20);
  EXPECT_EQ(again->GetTransform().Position(), glm::vec3(5, 10, 0));

  // CreateCopy goes round the pool, so nothing sets the link even though the template carries a
  // PooledObject.
  engine::SceneObject& plain = *world.CreateCopy(drone);
  EXPECT_FALSE(plain.Get<FlightDamageReceiver>()->objPool) << "a plain copy belongs to no pool";
}

TEST_F(ReceiverTest, AFlightDeathEffectCarriesTheReceiversSpeed) {
  engine::SceneObject& wreck = world.CreateTemplate("wreck");
  wreck.Add<physics::SphereCollider>();
  wreck.Add<physics::Body>().useGravity = false;
  engine::SceneObject& jet = world.CreateObject("jet");
  jet.Add<physics::SphereCollider>();
  auto& jetBody = jet.Add<physics::Body>();
  jetBody.useGravity = false;
  // With gravity off on both bodies and no step before the check, the speed can be compared
  // exactly.
  jetBody.SetVelocity({0, 0, 40});
  auto& r = jet.Add<FlightDamageReceiver>();
  r.Effect = engine::TemplateRef(&wreck);
  r.ApplyDamage(100);
  engine::SceneObject* spawned = world.Find("wreck");
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->Get<physics::Body>()->Velocity(), glm::vec3(0, 0, 40));
}

}  // namespace
}  // namespace weapons
