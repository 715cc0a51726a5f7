#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/SceneLibrary.h"
#include "platform/engine/Describe.h"
#include "platform/engine/World.h"

namespace data {
namespace {

enum class Movement { Float, Spin };
ENGINE_ENUM_NAMES(Movement, "Float", "Spin");

struct Target : engine::Behaviour {
  int hits = 0;
  std::string lastWord;
  void Hit() { ++hits; }
  void Say(const std::string& word) { lastWord = word; }
};

struct Probe : engine::Behaviour {
  bool flag = false;
  int count = 1;
  float speed = 2.5f;
  std::string label = "none";
  glm::vec3 offset{0.0f};
  Movement movement = Movement::Float;
  engine::ObjectRef other;
  engine::TemplateRef bullet;
  engine::Ref<Target> target;
  std::vector<engine::ObjectRef> group;
  std::vector<int> levels;
  std::vector<engine::CallBinding> onUse;
};

engine::TypeRegistry MakeRegistry() {
  engine::TypeRegistry registry;
  registry.Add<Target>("Target").Method("Hit", &Target::Hit).Method("Say", &Target::Say);
  registry.Add<Probe>("Probe")
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("label", &Probe::label)
      .Field("offset", &Probe::offset)
      .Field("movement", &Probe::movement)
      .Field("other", &Probe::other)
      .Field("bullet", &Probe::bullet)
      .Field("target", &Probe::target)
      .Field("group", &Probe::group)
      .Field("levels", &Probe::levels)
      .Field("onUse", &Probe::onUse);
  return registry;
}

const char* kGoodScene = R"({
  "objects": [
    { "name": "Canvas", "layer": 5, "children": [
        { "name": "Panel", "active": false, "tag": "Popup", "position": [1, 2, 3],
          "rotation": [0, 90, 0], "behaviours": [ { "type": "Target" } ] } ] },
    { "name": "Hero", "behaviours": [ { "type": "Probe", "enabled": false, "fields": {
        "flag": true, "count": 4, "speed": 3, "label": "hi", "offset": [1, 0, -1],
        "movement": "Spin", "other": "Canvas/Panel", "bullet": "Bullet",
        "target": "Canvas/Panel", "group": ["Canvas", null, "Hero"], "levels": [1, 6],
        "onUse": [ { "target": "Canvas/Panel", "type": "Target", "method": "Hit" },
                   { "target": "Canvas/Panel", "type": "Target", "method": "Say", "arg": "go" } ]
    } } ] }
  ],
  "templates": [ { "name": "Bullet", "behaviours": [ { "type": "Probe" } ] } ]
})";

class OneScene : public engine::SceneSource {
 public:
  explicit OneScene(SceneFile file) : name_(file.name), library_({name_}, {std::move(file)}) {}
  const std::vector<std::string>& BuildList() const override { return library_.BuildList(); }
  void Build(engine::World& world, const std::string& scene) override {
    library_.Build(world, scene);
  }

 private:
  std::string name_;  // before library_: the file is moved into it
  SceneLibrary library_;
};

TEST(SceneFile, BuildsObjectsFieldsReferencesAndBindings) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  SceneFile file = ParseSceneFile("Test", "Test.json", kGoodScene, registry, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  OneScene source(std::move(file));
  engine::World world(registry);
  world.SetSceneSource(&source);
  world.LoadSceneNow("Test");

  engine::SceneObject* hero = world.Find("Hero");
  ASSERT_NE(hero, nullptr);
  Probe* probe = hero->Get<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->Enabled());
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->count, 4);
  EXPECT_FLOAT_EQ(probe->speed, 3.0f);
  EXPECT_EQ(probe->label, "hi");
  EXPECT_EQ(probe->offset, glm::vec3(1, 0, -1));
  EXPECT_EQ(probe->movement, Movement::Spin);

  engine::SceneObject* panel = probe->other.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "Panel");
  EXPECT_FALSE(panel->ActiveInHierarchy());
  EXPECT_EQ(panel->Tag(), "Popup");
  EXPECT_EQ(panel->Parent()->Layer(), 5);
  EXPECT_NEAR(panel->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(probe->target.Get(), panel->Get<Target>());

  ASSERT_TRUE(probe->bullet);
  EXPECT_TRUE(probe->bullet->IsTemplate());
  EXPECT_EQ(world.Find("Bullet"), nullptr);  // templates are never found

  ASSERT_EQ(probe->group.size(), 3u);
  EXPECT_EQ(probe->group[0].Get(), world.Find("Canvas"));
  EXPECT_FALSE(probe->group[1]);
  EXPECT_EQ(probe->group[2].Get(), hero);
  EXPECT_EQ(probe->levels, (std::vector<int>{1, 6}));

  for (const auto& binding : probe->onUse) world.Invoke(binding);
  EXPECT_EQ(panel->Get<Target>()->hits, 1);
  EXPECT_EQ(panel->Get<Target>()->lastWord, "go");
}

TEST(SceneFile, FieldsLeftOutKeepTheirCodeDefaultsAndEnumNumbersPassThrough) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  SceneFile file = ParseSceneFile(
      "T", "T.json",
      R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"movement": 7}}]}]})",
      registry, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  OneScene source(std::move(file));
  engine::World world(registry);
  world.SetSceneSource(&source);
  world.LoadSceneNow("T");
  ASSERT_NE(world.Find("A"), nullptr);
  Probe* probe = world.Find("A")->Get<Probe>();
  EXPECT_EQ(static_cast<int>(probe->movement), 7);
  EXPECT_EQ(probe->count, 1);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "none");
  EXPECT_FALSE(probe->target);
}

struct BrokenCase {
  const char* what;
  const char* text;
  std::vector<const char*> mustMention;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.what;
}

class BrokenSceneFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSceneFiles, GiveAnErrorNamingFileObjectAndField) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  ParseSceneFile("Broken", "scenes/Broken.json", GetParam().text, registry, errors);
  ASSERT_FALSE(errors.empty());
  const std::string& line = errors.front();
  EXPECT_EQ(line.rfind("scenes/Broken.json", 0), 0u) << line;
  for (const char* part : GetParam().mustMention)
    EXPECT_NE(line.find(part), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneFiles,
    ::testing::Values(
        BrokenCase{"unknown type",
                   R"({"objects": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})",
                   {"object 'A'", "unknown behaviour type 'Nope'"}},
        BrokenCase{
            "unknown field",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "behaviours": [{"type": "Probe", "fields": {"sped": 1}}]}]}]})",
            {"object 'A/B'", "Probe", "unknown field 'sped'"}},
        BrokenCase{
            "wrong type",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"count": "four"}}]}]})",
            {"object 'A'", "Probe.count", "wrong type", "integer"}},
        BrokenCase{
            "float for an int",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"count": 1.5}}]}]})",
            {"Probe.count", "wrong type"}},
        BrokenCase{
            "unknown enum name",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"movement": "Hop"}}]}]})",
            {"Probe.movement", "Float, Spin"}},
        BrokenCase{
            "dangling reference",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"other": "Ghost"}}]}]})",
            {"object 'A'", "Probe.other", "reference to nothing", "Ghost"}},
        BrokenCase{
            "reference to an object without the behaviour",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"target": "A"}}]}]})",
            {"Probe.target", "reference to nothing", "Target"}},
        BrokenCase{
            "dangling element of an array",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"group": ["A", "Nobody"]}}]}]})",
            {"Probe.group", "Nobody"}},
        BrokenCase{
            "binding to a missing method",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Target"}, {"type": "Probe", "fields": {"onUse": [{"target": "A", "type": "Target", "method": "Jump"}]}}]}]})",
            {"Probe.onUse", "no bound method 'Jump'"}},
        BrokenCase{
            "binding with the wrong argument",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Target"}, {"type": "Probe", "fields": {"onUse": [{"target": "A", "type": "Target", "method": "Say", "arg": 3}]}}]}]})",
            {"Probe.onUse", "cannot take 3"}},
        BrokenCase{"unknown object key",
                   R"({"objects": [{"name": "A", "colour": [1, 0, 0]}]})",
                   {"object 'A'", "unknown key 'colour'"}},
        BrokenCase{"layer out of range",
                   R"({"objects": [{"name": "A", "layer": 32}]})",
                   {"object 'A'", "'layer'"}},
        BrokenCase{"object without a name", R"({"objects": [{"tag": "Player"}]})", {"\"name\""}},
        BrokenCase{"bad JSON",
                   "{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}",
                   {":3:", "bad JSON"}}));

class SceneFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("scene-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
  }
  std::unique_ptr<SceneLibrary> Load(std::vector<std::string>& errors) {
    return SceneLibrary::Load(folder_, registry_, errors);
  }

  engine::TypeRegistry registry_ = MakeRegistry();
  std::filesystem::path folder_;
};

TEST_F(SceneFolder, LoadsTheBuildListInOrder) {
  Write("build.json", R"({"scenes": ["Menu", "Level"]})");
  Write("Menu.json", R"({"objects": [{"name": "M"}]})");
  Write("Level.json", R"({"objects": []})");
  std::vector<std::string> errors;
  auto library = Load(errors);
  ASSERT_TRUE(library) << errors.front();
  EXPECT_EQ(library->BuildList(), (std::vector<std::string>{"Menu", "Level"}));
}

TEST_F(SceneFolder, ReportsEveryBrokenFileAndLoadsNothing) {
  Write("build.json", R"({"scenes": ["Menu", "Missing", "Level"]})");
  Write("Menu.json", R"({"objects": [{"name": "M", "behaviours": [{"type": "Nope"}]}]})");
  Write("Level.json", "not json");
  std::vector<std::string> errors;
  EXPECT_FALSE(Load(errors));
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("Menu.json"), std::string::npos);
  EXPECT_NE(errors[1].find("Missing.json"), std::string::npos);
  EXPECT_NE(errors[2].find("Level.json"), std::string::npos);
}

TEST_F(SceneFolder, RefusesSceneNamesThatAreNotPlainFileNames) {
  Write("build.json", R"({"scenes": ["../outside", "a/b", ""]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(Load(errors));
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SceneFolder, RefusesAMissingOrMalformedBuildList) {
  std::vector<std::string> errors;
  EXPECT_FALSE(Load(errors));
  Write("build.json", R"({"levels": []})");
  EXPECT_FALSE(Load(errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("build.json"), std::string::npos);
}

}  // namespace
}  // namespace data
