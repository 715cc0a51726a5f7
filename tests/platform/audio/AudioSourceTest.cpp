/*
 * Checks single audio sources and the short-lived objects that carry one-shot sounds. A source
 * plays only with a clip set and its object active. PlayClipAtPoint and PlayOneShot instead create
 * an object named "One shot audio" with a source of its own, which the tests find by that name.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace audio {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    engine::AddRegisteredTypes(registry);
    Audio::Add(world);
  }
  // The world is built from the registry, so the registry is declared first and destroyed last.
  engine::TypeRegistry registry;
  engine::World world{registry};
};

TEST_F(AudioSourceTest, PlaysItsClipUntilStoppedOrSwitchedOff) {
  engine::SceneObject& speaker = world.CreateObject("speaker");
  auto& source = speaker.Add<AudioSource>();
  source.Play();
  EXPECT_FALSE(source.IsPlaying()) << "no clip, nothing to play";
  source.clip = "engine";
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  speaker.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  // Play on an inactive object must be refused, not remembered.
  source.Play();
  EXPECT_FALSE(source.IsPlaying()) << "an inactive object plays nothing";
}

TEST_F(AudioSourceTest, AClipAtAPointLastsTheFrameItWasPlayedIn) {
  PlayClipAtPoint(world, "boom", {1, 2, 3});
  engine::SceneObject* shot = world.Find("One shot audio");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetTransform().Position(), glm::vec3(1, 2, 3));
  AudioSource* source = shot->Get<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, "boom");
  EXPECT_TRUE(source->IsPlaying());
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(world.Find("One shot audio"), nullptr);

  // An empty clip name must not create a holder object. The earlier one went with the step above,
  // so a find here could only meet a new one.
  PlayClipAtPoint(world, "", {0, 0, 0});
  EXPECT_EQ(world.Find("One shot audio"), nullptr);
}

TEST_F(AudioSourceTest, AOneShotPlaysWhereTheSourceStands) {
  engine::SceneObject& speaker = world.CreateObject("speaker");
  speaker.GetTransform().SetPosition({4, 0, 0});
  speaker.Add<AudioSource>().PlayOneShot("click");
  engine::SceneObject* shot = world.Find("One shot audio");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Get<AudioSource>()->clip, "click");
  EXPECT_EQ(shot->GetTransform().Position(), glm::vec3(4, 0, 0));
}

}  // namespace
}  // namespace audio
