// The level scenes as shipped: no launcher is silent, and every fighter is heard when hit and when
// it dies, each with a sound the synth makes for that name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/ClipSynth.h"

namespace app {
namespace {

using nlohmann::json;

// Reads a level's scene file as plain JSON, without starting the game, and walks its object tree
// looking for missing or unknown clips. SetUp parses the file named by the test parameter, Check
// recurses from each root object into its children, and ExpectMadeSound judges one clip name.
// Silent spots are recorded without stopping the walk, so one run can report several, each with
// its object path.
class SceneSounds : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::ifstream in(std::filesystem::path(GAME_SCENES_DIR) / (std::string(GetParam()) + ".json"));
    ASSERT_TRUE(in) << GetParam();
    scene_ = json::parse(in);
  }

  // Fails for each silent launcher or fighter at or under `object`.
  void Check(const json& object, const std::string& parent) {
    const std::string path = parent.empty() ? object.at("name").get<std::string>()
                                            : parent + "/" + object.at("name").get<std::string>();
    const json behaviours = object.value("behaviours", json::array());
    bool launcher = false;
    bool source = false;
    for (const json& b : behaviours) {
      const std::string type = b.at("type");
      const json fields = b.value("fields", json::object());
      // A missing SoundFire reads as an empty name, which ExpectMadeSound reports as silent.
      if (type.ends_with("Launcher")) {
        launcher = true;
        ExpectMadeSound(fields.value("SoundFire", ""), path + " " + type + ".SoundFire");
        ++launchers_;
      }
      if (type == "AudioSource") source = true;
      if (type.ends_with("DamageReceiver")) {
        const json hits = fields.value("HitSound", json::array());
        // Without this an empty list would pass, as the loop below would have nothing to check.
        if (hits.empty()) ADD_FAILURE() << path << " " << type << " has no HitSound";
        for (const json& hit : hits) ExpectMadeSound(hit, path + " " + type + ".HitSound");
        ExpectMadeSound(fields.value("DeathSound", ""), path + " " + type + ".DeathSound");
      }
    }
    // Asked after the loop because the AudioSource may be listed after the launcher; one on a
    // parent or child does not count.
    if (launcher && !source) ADD_FAILURE() << path << " fires with no AudioSource to play on";
    for (const json& child : object.value("children", json::array())) Check(child, path);
  }

  void ExpectMadeSound(const std::string& clip, const std::string& where) {
    if (clip.empty()) {
      ADD_FAILURE() << where << " is silent";
    } else {
      // The synth must answer with the very name asked for; any other answer means the clip is not
      // its own.
      EXPECT_EQ(ClipSynth::ClipFor(clip, GetParam()), clip) << where << ": no sound of its own";
    }
  }

  json scene_;
  int launchers_ = 0;
};

TEST_P(SceneSounds, EveryLauncherFiresWithASoundAndEveryFighterIsHeardHitAndDying) {
  for (const json& object : scene_.at("objects")) Check(object, "");
  for (const json& object : scene_.value("templates", json::array())) Check(object, "");
  // Guards against passing on a scene where the walk met hardly any launchers.
  EXPECT_GT(launchers_, 10) << "the level's launchers were looked at";
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneSounds,
                         ::testing::Values("Land", "Air", "Water", "4_GamePlay"));

}  // namespace
}  // namespace app
