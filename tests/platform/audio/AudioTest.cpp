// The world's sound: plays last their clip's length on real time, loops start again, and the
// global pause holds every source where it is.

#include "platform/audio/Audio.h"

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"

namespace audio {
namespace {

// Adds the sound system to a test world. No clip has a measured length until a test sets one; the
// rest last Audio::kDefaultClipSeconds, one second.
class AudioTest : public engine::WorldTest {
 protected:
  AudioTest() {
    engine::AddRegisteredTypes(registry);
    Audio::Add(world);
  }

  // The object takes the clip's name, so a source made here can be told by it.
  AudioSource& MakeSource(const std::string& clip, bool loop = false) {
    auto& source = world.CreateObject(clip).Add<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
  }
};

// The click lasts the default second: playing at 0.5, over at 1.1. The music loops every 2
// seconds: after 0.5 + 0.6 + 1.5 = 2.6 seconds it is 0.6 into its second round.
TEST_F(AudioTest, APlayEndsWhenItsClipDoesAndALoopStartsAgain) {
  Audio& audio = Audio::Of(world);
  audio.SetClipLength("music", 2.0f);
  AudioSource& click = MakeSource("click");
  AudioSource& music = MakeSource("music", true);
  click.Play();
  music.Play();
  RunSeconds(0.5f);
  EXPECT_TRUE(click.IsPlaying());
  EXPECT_EQ(audio.Playing(), (std::vector<AudioSource*>{&click, &music}));
  RunSeconds(0.6f);  // past the default second of a clip no front end has measured
  EXPECT_FALSE(click.IsPlaying());
  EXPECT_EQ(audio.Playing(), std::vector<AudioSource*>{&music});
  RunSeconds(1.5f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(music.PlayTime(), 0.6f, 1e-3f);
}

// A source names the path of its object, and so does a one-shot played from it. A clip at a point
// has no object behind it, so its line names the holder.
TEST_F(AudioTest, EveryStartIsATranscriptLineOfItsClipAndWhereItCameFrom) {
  std::vector<std::string> lines;
  world.GetTranscript().SetSink([&](std::string_view kind, std::string_view text) {
    lines.push_back(std::string(kind) + " " + std::string(text));
  });
  engine::SceneObject& hero = world.CreateObject("Hero");
  engine::SceneObject& gun = world.CreateObject("Gun", &hero);
  auto& speaker = gun.Add<AudioSource>();
  speaker.clip = "click";
  speaker.Play();
  speaker.Play();
  speaker.PlayOneShot("shot.hero");
  PlayClipAtPoint(world, "win", {0, 0, 0});
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "sound click from Hero/Gun", "sound click from Hero/Gun",
                       "sound shot.hero from Hero/Gun", "sound win from One shot audio"}));
  const auto& starts = Audio::Of(world).StartsByClip();
  EXPECT_EQ(starts.at("click"), 2);
  EXPECT_EQ(starts.at("shot.hero"), 1);
  // The sink writes to a local vector, so it is taken off before that vector goes; the world
  // outlives the test body.
  world.GetTranscript().SetSink(nullptr);
}

TEST_F(AudioTest, AClipFromAnObjectIsSpatialAndRingsOnWhenTheObjectGoes) {
  Audio& audio = Audio::Of(world);
  audio.SetClipLength("death.enemy", 0.5f);
  engine::SceneObject& soldier = world.CreateObject("Soldier");
  soldier.GetTransform().SetPosition({5, 0, 9});
  PlayClipFrom(soldier, "death.enemy");
  // The soldier goes before any frame has run, so the sound must not depend on the object it came
  // from. Its position and origin are still checked afterwards.
  world.Destroy(soldier);
  ASSERT_EQ(audio.Playing().size(), 1u);
  AudioSource& shot = *audio.Playing().front();
  EXPECT_TRUE(shot.spatial);
  EXPECT_EQ(shot.GetTransform().Position(), glm::vec3(5, 0, 9));
  EXPECT_EQ(shot.Origin(), "Soldier");
  PlayClipFrom(world.CreateObject("Mute"), "");
  EXPECT_EQ(audio.Playing().size(), 1u) << "no clip, no sound";
  RunSeconds(0.1f);
  EXPECT_EQ(world.Find("One shot audio"), nullptr) << "its holder lasts the frame it played in";
}

// 0.8 + 0.5 seconds would be past the one-second clip, so it can still be playing only if the
// second Play went back to zero.
TEST_F(AudioTest, PlayingAgainStartsFromTheBeginning) {
  AudioSource& click = MakeSource("click");
  click.Play();
  RunSeconds(0.8f);
  click.Play();
  RunSeconds(0.5f);
  EXPECT_TRUE(click.IsPlaying());
  EXPECT_NEAR(click.PlayTime(), 0.5f, 1e-3f);
}

// The click is held at 0.5 through 3 seconds of pause and ends 0.6 after it, at 1.1 of its one
// second. The jingle starts during the pause and runs its whole length.
TEST_F(AudioTest, TheGlobalPauseHoldsEverySourceWhereItIsButThoseThatIgnoreIt) {
  AudioSource& click = MakeSource("click");
  AudioSource& jingle = MakeSource("win");
  jingle.ignorePause = true;
  click.Play();
  RunSeconds(0.5f);
  Audio::Of(world).SetPaused(true);
  jingle.Play();
  RunSeconds(0.5f);
  EXPECT_NEAR(jingle.PlayTime(), 0.5f, 1e-3f) << "a popup's own sound plays on";
  RunSeconds(2.5f);
  EXPECT_FALSE(jingle.IsPlaying());
  EXPECT_TRUE(click.IsPlaying());
  EXPECT_NEAR(click.PlayTime(), 0.5f, 1e-3f);
  Audio::Of(world).SetPaused(false);
  RunSeconds(0.6f);
  EXPECT_FALSE(click.IsPlaying());
}

TEST_F(AudioTest, SoundRunsOnRealTimeAtTimeScaleZero) {
  AudioSource& click = MakeSource("click");
  click.Play();
  // Scale zero stops game time, while the sound must still advance by the full half second.
  world.SetTimeScale(0.0f);
  RunSeconds(0.5f);
  EXPECT_NEAR(click.PlayTime(), 0.5f, 1e-3f);
}

TEST_F(AudioTest, ASceneSourceMarkedSoPlaysWhenItsObjectIsCreated) {
  engine::SceneObject& music = world.CreateTemplate("Music");
  auto& source = music.Add<AudioSource>();
  source.clip = "music";
  source.playOnCreate = true;
  // The template itself stays silent though it is marked; the copy made from it is what starts to
  // play.
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(world.CreateCopy(music)->Get<AudioSource>()->IsPlaying());
}

// A refused length leaves the clip at the default, as if it had never been set.
TEST_F(AudioTest, ClipLengthsThatAreNotPositiveAreIgnored) {
  Audio& audio = Audio::Of(world);
  audio.SetClipLength("boom", 0.0f);
  audio.SetClipLength("hiss", -1.0f);
  EXPECT_FLOAT_EQ(audio.ClipLength("boom"), Audio::kDefaultClipSeconds);
  EXPECT_FLOAT_EQ(audio.ClipLength("hiss"), Audio::kDefaultClipSeconds);
}

}  // namespace
}  // namespace audio
