// The game's own scene files read with every behaviour the game registers: they load as shipped,
// and a copy with one value the game cannot play with is refused, naming the file, the object,
// the field and what it takes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/SceneLibrary.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/settings/TestFiles.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kScenes = GAME_SCENES_DIR;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The first behaviour of `type` in the objects, then the templates, with its object's path.
struct Found {
  json* behaviour = nullptr;
  std::string path;
};

Found FindIn(json& objects, const std::string& type, const std::string& parentPath) {
  for (json& object : objects) {
    const std::string path =
        (parentPath.empty() ? "" : parentPath + "/") + object.at("name").get<std::string>();
    if (object.contains("behaviours")) {
      for (json& behaviour : object.at("behaviours")) {
        if (behaviour.at("type") == type) return {&behaviour, path};
      }
    }
    if (!object.contains("children")) continue;
    if (Found found = FindIn(object.at("children"), type, path); found.behaviour) return found;
  }
  return {};
}

// Gives the first `type` of the scene `value` for `field`; the object's path, or "" if none.
std::string SetField(json& scene, const std::string& type, const std::string& field,
                     const json& value) {
  Found found;
  for (const char* list : {"objects", "templates"}) {
    if (scene.contains(list) && !found.behaviour) found = FindIn(scene.at(list), type, "");
  }
  if (!found.behaviour) return "";
  (*found.behaviour)["fields"][field] = value;
  return found.path;
}

json* Child(json& parent, const std::string& name) {
  for (json& child : parent.at("children")) {
    if (child.at("name") == name) return &child;
  }
  return nullptr;
}

class RealScenes : public ::testing::Test {
 protected:
  RealScenes() { engine::AddRegisteredTypes(registry); }

  // The shipped scenes copied to a scratch folder, `scene` read for an edit.
  json CopyAndRead(const std::string& scene) {
    fs::copy(kScenes, scratch.Path(), fs::copy_options::recursive);
    std::ifstream in(scratch.Path() / (scene + ".json"));
    return json::parse(in);
  }
  void Write(const std::string& scene, const json& text) {
    std::ofstream(scratch.Path() / (scene + ".json")) << text.dump(1);
  }
  std::vector<std::string> LoadCopy() {
    std::vector<std::string> errors;
    EXPECT_FALSE(data::SceneLibrary::Load(scratch.Path(), registry, errors));
    return errors;
  }

  engine::TypeRegistry registry;
  test::ScratchDir scratch;
};

TEST_F(RealScenes, EveryShippedSceneLoads) {
  std::vector<std::string> errors;
  EXPECT_TRUE(data::SceneLibrary::Load(kScenes, registry, errors)) << Lines(errors);
  EXPECT_TRUE(errors.empty()) << Lines(errors);
}

struct BadValue {
  const char* scene;
  const char* type;
  const char* field;
  json value;
  const char* expected;  // what the message says the field takes
};

void PrintTo(const BadValue& c, std::ostream* os) {
  *os << c.scene << " " << c.type << "." << c.field << " = " << c.value.dump();
}

class RealSceneValues : public RealScenes, public ::testing::WithParamInterface<BadValue> {};

TEST_P(RealSceneValues, AValueTheGameCannotPlayWithIsRefused) {
  const BadValue& c = GetParam();
  json scene = CopyAndRead(c.scene);
  const std::string path = SetField(scene, c.type, c.field, c.value);
  ASSERT_FALSE(path.empty()) << "no " << c.type << " in " << c.scene;
  Write(c.scene, scene);
  const std::vector<std::string> errors = LoadCopy();
  ASSERT_EQ(errors.size(), 1u) << Lines(errors);
  const std::string where = (scratch.Path() / (std::string(c.scene) + ".json")).string() +
                            ": object '" + path + "', " + c.type + "." + c.field +
                            ": out of range: " + c.expected + " was expected, found ";
  EXPECT_EQ(errors[0].rfind(where, 0), 0u) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RealSceneValues,
    ::testing::Values(
        // An ad break every 0.8 s: the break starts with 1 s left.
        BadValue{"Land", "TimeAdHandler", "adTime", 0, "a number above 1"},
        BadValue{"Land", "MyEnemySpawner", "timeSpawn", 0, "a number above 0"},
        BadValue{"Air", "JetSpawner", "enemyCount", 2147483647, "an integer from 0 to 1000"},
        BadValue{"Air", "JetSpawner", "timeSpawn", -4, "a number above 0"},
        // Enemies that cannot die: a hit below 0 health is ignored.
        BadValue{"Land", "GroundProjectile", "Damage", -10, "an integer at least 0"},
        BadValue{"Land", "GroundDamageReceiver", "HP", -5, "a number above 0"},
        BadValue{"Air", "FlightDamageReceiver", "HP", 0, "an integer above 0"},
        BadValue{"Land", "GroundLauncher", "FireRate", -0.1, "a number above 0"},
        BadValue{"Land", "GroundLauncher", "ReloadTime", -2, "a number at least 0"},
        BadValue{"Air", "FlightProjectile", "Speed", -70, "a number at least 0"},
        BadValue{"Land", "NavAgent", "speed", -3.5, "a number at least 0"},
        BadValue{"Water", "SphereCollider", "radius", -1, "a number above 0"},
        BadValue{"Land", "CapsuleCollider", "radius", 0, "a number above 0"},
        BadValue{"Land", "BoxCollider", "center", json::array({0, 1e38, 0}),
                 "[x, y, z] each from -10000 to 10000"}));

// A second Starts/Start1 would move the hero: a path finds only the first.
TEST_F(RealScenes, ASecondObjectOfOneNameIsRefused) {
  json scene = CopyAndRead("Land");
  json* starts = nullptr;
  for (json& object : scene.at("objects")) {
    if (object.at("name") == "Starts") starts = &object;
  }
  ASSERT_NE(starts, nullptr);
  json* first = Child(*starts, "Start1");
  ASSERT_NE(first, nullptr);
  json second = *first;
  second["position"] = json::array({500, 0, 500});
  starts->at("children").push_back(second);
  Write("Land", scene);
  const std::vector<std::string> errors = LoadCopy();
  ASSERT_EQ(errors.size(), 1u) << Lines(errors);
  EXPECT_EQ(errors[0], (scratch.Path() / "Land.json").string() +
                           ": object 'Starts/Start1': a second object of this name under "
                           "'Starts'; a path finds only the first");
}

TEST_F(RealScenes, APositionBeyondTheWorldIsRefused) {
  json scene = CopyAndRead("Land");
  json& first = scene.at("objects").at(0);
  first["position"] = json::array({1e38, 0, 0});
  Write("Land", scene);
  const std::vector<std::string> errors = LoadCopy();
  ASSERT_EQ(errors.size(), 1u) << Lines(errors);
  EXPECT_NE(errors[0].find("object '" + first.at("name").get<std::string>() +
                           "': 'position' must be [x, y, z] each from -10000 to 10000"),
            std::string::npos)
      << errors[0];
}

}  // namespace
}  // namespace game
