/*
 * Parses scene JSON and checks both outcomes: the objects a world builds from a good file and the
 * error lines a bad one gives. Text goes through ParseSceneFile with the registry of MakeRegistry,
 * which describes the Target and Probe behaviours used in the scenes. To see the result live, the
 * parsed file is wrapped in a OneScene, set as the world's source and loaded; most refusals are
 * judged on the errors vector alone. The SceneFolder tests at the end go through
 * SceneLibrary::Load instead, with a build list and scene files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/JsonText.h"
#include "platform/data/SceneLibrary.h"
#include "platform/engine/Describe.h"
#include "platform/engine/World.h"

namespace data {
namespace {

enum class Movement { Float, Spin };
// These are the spellings a scene may use for the values, and an unknown name is answered with
// this list: "Float, Spin".
ENGINE_ENUM_NAMES(Movement, "Float", "Spin");

// The receiving end of bindings: one method without an argument, one with a string and one with an
// int, each leaving a trace that a test can read.
struct Target : engine::Behaviour {
  int hits = 0;
  std::string lastWord;
  void Hit() { ++hits; }
  void Say(const std::string& word) { lastWord = word; }
  void Count(int n) { hits += n; }
};

// A record: a plain struct held by value that describes its own fields.
struct Grip {
  engine::ObjectRef hand;
  float weight = 1.0f;
  Movement movement = Movement::Float;
  std::vector<int> levels;

  // The order here is the order in which an error lists the record's fields: "hand, weight,
  // movement, levels". NotNegative lets 0 through and refuses -0.5. These rules hold wherever a
  // Grip is used, alone or in an array.
  ENGINE_DESCRIBE(Grip) {
    ENGINE_FIELD(hand);
    ENGINE_FIELD(weight).NotNegative();
    ENGINE_FIELD(movement);
    ENGINE_FIELD(levels);
  }
};

// Has a field for each kind of value the test scenes set: plain values, an enum, references to
// objects, templates and behaviours, arrays, bindings and records. The defaults here matter, since
// tests compare fields left out of a file with them.
struct Probe : engine::Behaviour {
  Probe() { grip.weight = 0.5f; }  // the holder's default, not the record's own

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
  Grip grip;
  std::vector<Grip> grips;
};

// Builds a new registry for each caller. A scene can name only the types, fields and methods
// registered here, so a new field of Probe needs a line here before a file can set it.
engine::TypeRegistry MakeRegistry() {
  engine::TypeRegistry registry;
  registry.Add<Target>("Target")
      .Method("Hit", &Target::Hit)
      .Method("Say", &Target::Say)
      .Method("Count", &Target::Count);
  // A range rule applies to the field named just before it, so the order of the calls matters. On
  // an array, as on "levels", it is checked for each element: [1, 7] is refused because of the 7.
  // Positive excludes 0, Within includes both ends, and InWorld holds each coordinate to -10000 to
  // 10000. The fields of "grip" and "grips" get their rules from Grip's own description.
  registry.Add<Probe>("Probe")
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Within(0, 1000)
      .Field("speed", &Probe::speed)
      .Positive()
      .Field("label", &Probe::label)
      .Field("offset", &Probe::offset)
      .InWorld()
      .Field("movement", &Probe::movement)
      .Field("other", &Probe::other)
      .Field("bullet", &Probe::bullet)
      .Field("target", &Probe::target)
      .Field("group", &Probe::group)
      .Field("levels", &Probe::levels)
      .Within(1, 6)
      .Field("onUse", &Probe::onUse)
      .Field("grip", &Probe::grip)
      .Field("grips", &Probe::grips);
  return registry;
}

// References are paths from a root object, such as "Canvas/Panel". The bullet names a template
// listed further down and the group names the Hero itself, so a reference need not point to
// something earlier in the file. The panel is inactive, and the group has a null between two real
// entries, to show that neither hinders the loading.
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

// Lets a world load one parsed file: a library whose build list holds just that file's name. It
// takes the file by value, so callers move theirs in.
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
  // The streamed text is evaluated only when the assertion fails, so front() is never called on an
  // empty vector. The same form recurs below.
  ASSERT_TRUE(errors.empty()) << errors.front();
  OneScene source(std::move(file));
  // The world keeps the source's address, so the source is declared before it and outlives it.
  engine::World world(registry);
  world.SetSceneSource(&source);
  world.LoadSceneNow("Test");

  engine::SceneObject* hero = world.Find("Hero");
  ASSERT_NE(hero, nullptr);
  Probe* probe = hero->Get<Probe>();
  ASSERT_NE(probe, nullptr);
  // "enabled" belongs to the behaviour, beside its "fields" and not among them.
  EXPECT_FALSE(probe->Enabled());
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->count, 4);
  EXPECT_FLOAT_EQ(probe->speed, 3.0f);
  EXPECT_EQ(probe->label, "hi");
  EXPECT_EQ(probe->offset, glm::vec3(1, 0, -1));
  EXPECT_EQ(probe->movement, Movement::Spin);

  // The reference reaches the panel although it is inactive.
  engine::SceneObject* panel = probe->other.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "Panel");
  EXPECT_FALSE(panel->ActiveInHierarchy());
  EXPECT_EQ(panel->Tag(), "Popup");
  // The layer was given to the Canvas, so it is read from the panel's parent.
  EXPECT_EQ(panel->Parent()->Layer(), 5);
  EXPECT_NEAR(panel->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  // The file gives the path of an object; a typed reference resolves to the behaviour of its type
  // on that object. An object without one is an error, as a broken case below shows.
  EXPECT_EQ(probe->target.Get(), panel->Get<Target>());

  ASSERT_TRUE(probe->bullet);
  EXPECT_TRUE(probe->bullet->IsTemplate());
  EXPECT_EQ(world.Find("Bullet"), nullptr);  // templates are never found

  // A null in an array of references keeps its place as an unset one, so the Hero stays at index
  // 2. Bindings differ: one with a null target is left out of its list.
  ASSERT_EQ(probe->group.size(), 3u);
  EXPECT_EQ(probe->group[0].Get(), world.Find("Canvas"));
  EXPECT_FALSE(probe->group[1]);
  EXPECT_EQ(probe->group[2].Get(), hero);
  EXPECT_EQ(probe->levels, (std::vector<int>{1, 6}));

  // Hit takes hits from 0 to 1 and Say stores its argument. Both reach the panel while it is
  // inactive.
  for (const auto& binding : probe->onUse) world.Invoke(binding);
  EXPECT_EQ(panel->Get<Target>()->hits, 1);
  EXPECT_EQ(panel->Get<Target>()->lastWord, "go");
}

// 7 has no name in Movement, yet it is accepted as a number and stored as it is. Numbers for an
// enum are only held to the range of an int: 4294967297 is refused in the broken cases.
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

// A scene with one object "A" and its child "B", and a Probe on "A" with the given fields.
std::string WithProbeFields(const std::string& fields) {
  // The text is pasted in as it is, so it must be a whole JSON object with its braces.
  return R"({"objects": [{"name": "A", "children": [{"name": "B"}], "behaviours": [
      {"type": "Probe", "fields": )" +
         fields + "}]}]}";
}

// Loads one scene around a Probe and keeps everything alive for the test body, so that the
// returned Probe stays valid.
class RecordFields : public ::testing::Test {
 protected:
  Probe& Load(const std::string& fields) {
    std::vector<std::string> errors;
    SceneFile file = ParseSceneFile("T", "T.json", WithProbeFields(fields), registry, errors);
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(errors.empty()) << errors.front();
    source = std::make_unique<OneScene>(std::move(file));
    world.SetSceneSource(source.get());
    world.LoadSceneNow("T");
    return *world.Find("A")->Get<Probe>();
  }

  // The order matters: the world is destroyed first, then the source it was pointed at, then the
  // registry it was built from.
  const engine::TypeRegistry registry = MakeRegistry();
  std::unique_ptr<OneScene> source;
  engine::World world{registry};
};

TEST_F(RecordFields, ARecordTakesTheFieldsGivenAndKeepsTheHoldersDefaultsForTheRest) {
  Probe& probe = Load(R"({"grip": {"hand": "A/B", "movement": "Spin", "levels": [2, 3]},
      "grips": [{"hand": "A", "weight": 2}, {}]})");

  EXPECT_EQ(probe.grip.hand.Get(), world.Find("A/B"));
  EXPECT_EQ(probe.grip.movement, Movement::Spin);
  EXPECT_EQ(probe.grip.levels, (std::vector<int>{2, 3}));
  // The file gives no weight, so the 0.5 set by Probe's constructor stays; filling a record must
  // not reset it to Grip's own 1.0.
  EXPECT_FLOAT_EQ(probe.grip.weight, 0.5f);
  ASSERT_EQ(probe.grips.size(), 2u);
  EXPECT_EQ(probe.grips[0].hand.Get(), world.Find("A"));
  EXPECT_FLOAT_EQ(probe.grips[0].weight, 2.0f);
  // An element of an array has no holder's default to keep, so the empty {} gives a plain Grip:
  // hand unset, weight 1.0.
  EXPECT_FALSE(probe.grips[1].hand);
  EXPECT_FLOAT_EQ(probe.grips[1].weight, 1.0f);
}

// Both references point to A's child B. In the copy they must point to the copy's own B, in the
// single record and in the array alike, while the original's still point to the original.
TEST_F(RecordFields, ACopyPointsTheRecordsReferencesAtItsOwnParts) {
  Probe& probe = Load(R"({"grip": {"hand": "A/B"}, "grips": [{"hand": "A/B"}]})");
  engine::SceneObject* copy = world.CreateCopy(*world.Find("A"));
  ASSERT_NE(copy, nullptr);
  const Probe& copied = *copy->Get<Probe>();
  EXPECT_EQ(copied.grip.hand.Get(), copy->FindChild("B"));
  ASSERT_EQ(copied.grips.size(), 1u);
  EXPECT_EQ(copied.grips[0].hand.Get(), copy->FindChild("B"));
  EXPECT_FLOAT_EQ(copied.grip.weight, 0.5f);
  EXPECT_EQ(probe.grip.hand.Get(), world.Find("A/B"));
}

TEST_F(RecordFields, AUseOfAnUnsetReferenceInARecordNamesTheHoldingField) {
  Probe& probe = Load(R"({"grip": {"hand": null}})");
  std::vector<std::string> lines;
  world.SetErrorSink([&lines](std::string_view line) { lines.emplace_back(line); });
  // Going through an unset reference must report one line and carry on, not crash. The line names
  // the field of the behaviour, "Probe.grip", and the object it is on.
  probe.grip.hand->SetActive(false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Probe.grip on 'A'"), std::string::npos) << lines[0];
}

// A designer's binding left unset: accepted, and a use of the list calls only the set ones.
TEST(SceneFile, BindingWithANullTargetIsAnUnsetBindingThatDoesNothing) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  SceneFile file = ParseSceneFile("T", "T.json", R"({"objects": [{"name": "A", "behaviours": [
      {"type": "Target"},
      {"type": "Probe", "fields": {"onUse": [
          {"target": null, "type": "Target", "method": "Count", "arg": 10},
          {"target": "A", "type": "Target", "method": "Count", "arg": 2147483647}]}}]}]})",
                                  registry, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  OneScene source(std::move(file));
  engine::World world(registry);
  world.SetSceneSource(&source);
  world.LoadSceneNow("T");
  engine::SceneObject* a = world.Find("A");
  ASSERT_NE(a, nullptr);
  // Only the set binding is kept, so the list has one entry and not two.
  ASSERT_EQ(a->Get<Probe>()->onUse.size(), 1u);
  for (const auto& binding : a->Get<Probe>()->onUse) world.Invoke(binding);
  // This is the largest int, so the argument was read at the very top of its range. It is also
  // exactly what one call makes of 0: had the unset binding's 10 been counted too, the sum would
  // not fit.
  EXPECT_EQ(a->Get<Target>()->hits, 2147483647);
}

// "[[[...1...]]]", `depth` arrays deep.
std::string NestedArrays(int depth) {
  // A depth of 3 gives "[[[1]]]".
  return std::string(static_cast<size_t>(depth), '[') + "1" +
         std::string(static_cast<size_t>(depth), ']');
}

// A chain of objects, each the only child of the one before.
std::string NestedObjects(int depth) {
  // Each object adds two levels of nesting, its own brace and the bracket of its children, so
  // 10,000 objects are about 20,000 levels deep. The text stays on one line, which the expected
  // error position relies on.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "o", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// The value is pasted in as JSON text, so a string must bring its own quotes.
std::string WithField(const std::string& field, const std::string& value) {
  return R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {")" + field +
         R"(": )" + value + "}}]}]}";
}

// Both the loader's walks and the messages that print a value recurse, so deep nesting must be
// refused before either sees it.
TEST(SceneFile, NestingPastTheLimitIsRefusedNamingTheFile) {
  struct Case {
    const char* what;
    std::string text;
  };
  // WithField puts six levels around the value. The last case adds the limit minus 5, which makes
  // one more than the limit: 251 + 6 = 257 against 256.
  const Case cases[] = {
      {"objects 10,000 deep", NestedObjects(10000)},
      {"a field value 100,000 arrays deep", WithField("levels", NestedArrays(100000))},
      {"one level past the limit", WithField("levels", NestedArrays(kMaxJsonNesting - 5))},
  };
  const engine::TypeRegistry registry = MakeRegistry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    ParseSceneFile("Deep", "scenes/Deep.json", c.text, registry, errors);
    // One error and no more: once the nesting is refused, nothing else in the file is judged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("scenes/Deep.json:1:", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("nested more than 256"), std::string::npos) << errors[0];
  }
}

TEST(SceneFile, NestingErrorGivesTheLineAndColumnOfTheBracketTooMany) {
  // Six levels on the first line; the 251st bracket of the second, at column 2 + 251, is the 257th.
  const std::string text =
      R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"levels":)"
      "\n  " +
      NestedArrays(300) + "}}]}]}";
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  ParseSceneFile("Deep", "Deep.json", text, registry, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Deep.json:2:253: nested", 0), 0u) << errors[0];
}

TEST(SceneFile, NestingUpToTheLimitIsJudgedOnItsContent) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  // Six levels are the file's: the root, its objects, the object, its behaviours, the behaviour
  // and its fields.
  ParseSceneFile("Deep", "Deep.json", WithField("levels", NestedArrays(kMaxJsonNesting - 6)),
                 registry, errors);
  // 250 arrays and the file's six levels make exactly 256, which is let through. The error now
  // comes from the content: the element of "levels" is an array where an integer belongs.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Probe.levels: wrong type"), std::string::npos) << errors[0];

  // The top layer is a layer.
  errors.clear();
  // Layers run from 0 to 31; the broken cases refuse 32 and -1.
  ParseSceneFile("Top", "Top.json", R"({"objects": [{"name": "A", "layer": 31}]})", registry,
                 errors);
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Brackets inside a string are text, however many.
  errors.clear();
  // After its 100,000 brackets the string holds an escaped quote and a brace. A count that took
  // that quote for the end of the string would see the brace as real nesting.
  ParseSceneFile("Deep", "Deep.json",
                 WithField("label", "\"" + std::string(100000, '[') + "\\\"{\""), registry, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// One bad scene file: a name for the case, the whole text, and the pieces its first error must
// contain. The pieces are looked for in any order, so the wording between them may change.
struct BrokenCase {
  const char* what;
  const char* text;
  std::vector<const char*> mustMention;
};

// GoogleTest finds this by the type of its argument, so it has to stay in BrokenCase's namespace.
// It makes a failed case show its description instead of the raw contents of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.what;
}

// Empty because the fixture only carries the parameter; the cases come from the instantiation
// below the test.
class BrokenSceneFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSceneFiles, GiveAnErrorNamingFileObjectAndField) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  ParseSceneFile("Broken", "scenes/Broken.json", GetParam().text, registry, errors);
  ASSERT_FALSE(errors.empty());
  // Only the first error is judged, so a case may give more. A case should therefore hold a single
  // mistake, or the wrong line may be the one examined.
  const std::string& line = errors.front();
  EXPECT_EQ(line.rfind("scenes/Broken.json", 0), 0u) << line;
  for (const char* part : GetParam().mustMention)
    EXPECT_NE(line.find(part), std::string::npos) << line;
}

// Several numbers sit just past an edge. 4294967296 is 2 to the 32nd and would become 0 if cut to
// 32 bits; 4294967297 would become 1, which is Spin. 2147483648 and -2147483649 are one outside an
// int, and 18446744073709551615 fits only an unsigned 64-bit integer. 1e39 is beyond a float,
// while 1e38 fits one and is stopped only by the world's bounds. 1e400 is beyond a double, so it
// is already refused as bad JSON.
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
        BrokenCase{
            "wrong type for a bool",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"flag": 1}}]}]})",
            {"Probe.flag", "true or false"}},
        BrokenCase{
            "two numbers for a vector",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"offset": [1, 2]}}]}]})",
            {"Probe.offset", "[x, y, z]"}},
        BrokenCase{
            "one value for an array",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"levels": 3}}]}]})",
            {"Probe.levels", "an array was expected"}},
        BrokenCase{
            "number for a reference",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"other": 3}}]}]})",
            {"Probe.other", "a path or null was expected, found 3"}},
        BrokenCase{
            "binding without a method",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Target"}, {"type": "Probe", "fields": {"onUse": [{"target": "A", "type": "Target"}]}}]}]})",
            {"Probe.onUse", "{\"target\", \"type\", \"method\", \"arg\"} was expected"}},
        BrokenCase{
            "binding with a number for its method",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Target"}, {"type": "Probe", "fields": {"onUse": [{"target": "A", "type": "Target", "method": 1}]}}]}]})",
            {"Probe.onUse", "was expected"}},
        BrokenCase{
            "mistyped enabled flag",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "enabled": "yes"}]}]})",
            {"object 'A'", "Probe: unknown or mistyped key 'enabled'"}},
        BrokenCase{"children that are not an array",
                   R"({"objects": [{"name": "A", "children": {"name": "B"}}]})",
                   {"object 'A'", "'children' must be an array"}},
        BrokenCase{"tag that is not a string",
                   R"({"objects": [{"name": "A", "tag": 7}]})",
                   {"object 'A'", "'tag' has the wrong type: 7"}},
        BrokenCase{"unknown object key",
                   R"({"objects": [{"name": "A", "colour": [1, 0, 0]}]})",
                   {"object 'A'", "unknown key 'colour'"}},
        BrokenCase{"layer out of range",
                   R"({"objects": [{"name": "A", "layer": 32}]})",
                   {"object 'A'", "'layer'", "from 0 to 31"}},
        BrokenCase{"layer that a narrowing read would wrap to 0",
                   R"({"objects": [{"name": "A", "layer": 4294967296}]})",
                   {"object 'A'", "'layer'", "4294967296"}},
        BrokenCase{"negative layer", R"({"objects": [{"name": "A", "layer": -1}]})", {"'layer'"}},
        BrokenCase{
            "int field past the top of an int",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"count": 4294967296}}]}]})",
            {"object 'A'", "Probe.count", "out of range", "4294967296"}},
        BrokenCase{
            "int field below the bottom of an int",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"count": -2147483649}}]}]})",
            {"Probe.count", "out of range"}},
        BrokenCase{
            "int field past the top of a 64-bit int",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"count": 18446744073709551615}}]}]})",
            {"Probe.count", "out of range"}},
        BrokenCase{
            "int element of an array out of range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"levels": [1, 2147483648]}}]}]})",
            {"Probe.levels", "out of range"}},
        BrokenCase{
            "enum number out of range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"movement": 4294967297}}]}]})",
            {"Probe.movement", "out of range"}},
        BrokenCase{
            "float field a float cannot hold",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"speed": 1e39}}]}]})",
            {"Probe.speed", "out of range"}},
        BrokenCase{"position a float cannot hold",
                   R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
                   {"object 'A'", "'position'"}},
        BrokenCase{
            "binding argument out of range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Target"}, {"type": "Probe", "fields": {"onUse": [{"target": "A", "type": "Target", "method": "Count", "arg": 4294967296}]}}]}]})",
            {"Probe.onUse", "cannot take 4294967296"}},
        BrokenCase{
            "unset binding of an unknown type",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"onUse": [{"target": null, "type": "Nope", "method": "Hit"}]}}]}]})",
            {"Probe.onUse", "unknown behaviour type 'Nope'"}},
        BrokenCase{
            "unset binding to a missing method",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"onUse": [{"target": null, "type": "Target", "method": "Jump"}]}}]}]})",
            {"Probe.onUse", "no bound method 'Jump'"}},
        BrokenCase{"number too large for a double",
                   R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                   {"bad JSON", "1e400"}},
        BrokenCase{
            "record that is not an object",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"grip": 3}}]}]})",
            {"object 'A'", "Probe.grip", "wrong type", "hand, weight, movement, levels"}},
        BrokenCase{
            "unknown field of a record",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"grip": {"hnd": "A"}}}]}]})",
            {"object 'A'", "Probe.grip", "unknown field 'hnd'", "hand, weight"}},
        BrokenCase{
            "dangling reference in a record",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"grip": {"hand": "Ghost"}}}]}]})",
            {"object 'A'", "Probe.grip.hand", "reference to nothing", "Ghost"}},
        BrokenCase{
            "wrong type in a record of an array",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"grips": [{}, {"weight": "heavy"}]}}]}]})",
            {"Probe.grips.weight", "a number was expected", "heavy"}},
        BrokenCase{
            "one value for an array in a record",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"grip": {"levels": 3}}}]}]})",
            {"Probe.grip.levels", "an array was expected"}},
        BrokenCase{
            "float below its field's range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"speed": 0}}]}]})",
            {"object 'A'", "Probe.speed", "out of range",
             "a number above 0 was expected, found 0"}},
        BrokenCase{
            "int below its field's range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"count": -1}}]}]})",
            {"Probe.count", "an integer from 0 to 1000 was expected, found -1"}},
        BrokenCase{
            "int above its field's range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"count": 2147483647}}]}]})",
            {"Probe.count", "from 0 to 1000", "found 2147483647"}},
        BrokenCase{
            "element of an array outside the array's range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"levels": [1, 7]}}]}]})",
            {"Probe.levels", "an integer from 1 to 6 was expected, found 7"}},
        BrokenCase{
            "field of a record outside its range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"grip": {"weight": -0.5}}}]}]})",
            {"Probe.grip.weight", "a number at least 0 was expected, found -0.5"}},
        BrokenCase{
            "field of a record in an array outside its range",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"grips": [{}, {"weight": -1}]}}]}]})",
            {"Probe.grips.weight", "at least 0"}},
        BrokenCase{
            "vector beyond the world",
            R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "fields": {"offset": [0, 1e38, 0]}}]}]})",
            {"Probe.offset", "[x, y, z] each from -10000 to 10000 was expected", "1e+38"}},
        BrokenCase{
            "position beyond the world",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [-1e38, 0, 0]}]}]})",
            {"object 'A/B'", "'position' must be [x, y, z] each from -10000 to 10000"}},
        BrokenCase{"object without a name", R"({"objects": [{"tag": "Player"}]})", {"\"name\""}},
        BrokenCase{"bad JSON",
                   "{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}",
                   {":3:", "bad JSON"}}));

// One name that must be refused. The name and the path differ where characters are escaped or the
// name is cut short for the message.
struct NameCase {
  const char* what;
  std::string name;  // as the JSON text writes it
  std::string path;  // as the message shows it
  const char* reason;
};

// A path joins names with '/' and finds one object: a name it cannot hold or tell apart is
// refused with the file, where it stands and why, its contents unread.
TEST(SceneFile, RefusesNamesAPathCannotHoldNamingFilePathAndReason) {
  const NameCase cases[] = {
      {"empty", "", "Canvas/", "must not be empty"},
      {"blank", "   ", "Canvas/   ", "must not be blank"},
      {"a slash", "Starts/Start1", "Canvas/Starts/Start1", "must not hold '/'"},
      {"a newline", R"(Start\n1)", "Canvas/Start\\n1", "control characters"},
      {"a bell", R"(Start\u00071)", "Canvas/Start\\u00071", "control characters"},
      {"a delete", R"(Start\u007f)", "Canvas/Start\\u007f", "control characters"},
      {"the first C1 control", R"(Start\u0080)", "Canvas/Start\\u0080", "control characters"},
      {"the last C1 control", R"(Start\u009f)", "Canvas/Start\\u009f", "control characters"},
      {"101 characters", std::string(101, 'x'), "Canvas/" + std::string(37, 'x') + "...",
       "at most 100 characters, this one has 101"},
      {"100,000 characters", std::string(100000, 'x'), "Canvas/" + std::string(37, 'x') + "...",
       "this one has 100000"},
  };
  const engine::TypeRegistry registry = MakeRegistry();
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The bad object holds a broken behaviour, unread, so the name is the only error.
    const std::string text = R"({"objects": [{"name": "Canvas", "children": [{"name": ")" + c.name +
                             R"(", "behaviours": [{"type": "Nope"}]}]}]})";
    std::vector<std::string> errors;
    ParseSceneFile("Names", "scenes/Names.json", text, registry, errors);
    ASSERT_EQ(errors.size(), 1u);
    // The comparison runs up to the closing quote and colon, so the path must be shown exactly,
    // with the parent's name in front.
    EXPECT_EQ(errors[0].rfind("scenes/Names.json: object '" + c.path + "': ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    // Keeps the message short even for the name of 100,000 characters.
    EXPECT_LT(errors[0].size(), 160u);
  }
}

// Spaces inside a name and letters of any script are not controls, though some of their UTF-8
// bytes look like C1 controls after the lead byte 0xC2 (U+00A1) or elsewhere (U+0101, U+2014).
TEST(SceneFile, NamesWithSpacesAndLettersOfAnyScriptLoad) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  // In UTF-8 U+0101 is C4 81 and U+2014 is E2 80 94, so a check for bytes from 80 to 9F would
  // wrongly refuse them; the check has to look at whole characters. The name " x " shows that
  // spaces at the ends are allowed as long as something else is there.
  ParseSceneFile("T", "T.json", R"({"objects": [{"name": "Start 1"}, {"name": " x "},
      {"name": "x\u00a1x\u0101\u2014\u00e9"}]})",
                 registry, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A hundred two-byte letters are 200 bytes but 100 characters, which is the most allowed. One more
// plain letter makes 101 and is refused, so the limit cannot be one on bytes.
TEST(SceneFile, ANameIsCountedInCharactersNotBytes) {
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += R"(\u00e9)";  // two bytes each in UTF-8
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  ParseSceneFile("T", "T.json", R"({"objects": [{"name": ")" + hundred + R"("}]})", registry,
                 errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ParseSceneFile("T", "T.json", R"({"objects": [{"name": ")" + hundred + R"(e"}]})", registry,
                 errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("this one has 101"), std::string::npos) << errors[0];
}

// A path finds the first of two same-named siblings: a second `Starts/Start1` would never be
// used, and a reference meaning it would silently get the first.
TEST(SceneFile, RefusesTwoSiblingsOfOneName) {
  // The error is compared whole and not in pieces, because each kind of list is named in its own
  // words: under a parent, among the root objects, among the templates.
  struct Case {
    const char* what;
    const char* text;
    std::string error;
  };
  // In the first case the repeated Start1 is not next to the first and has another position.
  // Neither matters: the name alone decides.
  const Case cases[] = {
      {"children", R"({"objects": [{"name": "Starts", "children": [
          {"name": "Start1"}, {"name": "Start2"}, {"name": "Start1", "position": [5, 0, 0]}]}]})",
       "T.json: object 'Starts/Start1': a second object of this name under 'Starts'; a path finds "
       "only the first"},
      {"root objects", R"({"objects": [{"name": "Hero"}, {"name": "Hero"}]})",
       "T.json: object 'Hero': a second object of this name among the root objects; a path "
       "finds only the first"},
      {"templates", R"({"templates": [{"name": "Bullet"}, {"name": "Bullet"}]})",
       "T.json: object 'Bullet': a second object of this name among the templates; a path finds "
       "only the first"},
  };
  const engine::TypeRegistry registry = MakeRegistry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    ParseSceneFile("T", "T.json", c.text, registry, errors);
    // The repeat is reported once, and the first object of the name not at all.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.error);
  }
}

// Only one list is one namespace: cousins, and an object and a template, may share a name.
TEST(SceneFile, NamesRepeatedOutsideOneListOfSiblingsLoad) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  // The X objects have the paths A/X, B/X and B/X/X, so each can be found. Bullet is both an
  // object and a template, but those are looked up in separate lists.
  ParseSceneFile("T", "T.json", R"({
      "objects": [{"name": "A", "children": [{"name": "X"}]}, {"name": "B", "children": [
                     {"name": "X", "children": [{"name": "X"}]}]}, {"name": "Bullet"}],
      "templates": [{"name": "Bullet", "children": [{"name": "X"}]}]})",
                 registry, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The edges of each range are in it; only past them is a value refused.
TEST(SceneFile, ValuesAtTheEdgesOfTheirRangesLoad) {
  const engine::TypeRegistry registry = MakeRegistry();
  std::vector<std::string> errors;
  // Speed must be above 0, so its edge is tried with a tiny positive number, while a weight of 0
  // is itself allowed. "count" needs two objects to try both of its ends, 0 on A and 1000 on B.
  SceneFile file = ParseSceneFile("T", "T.json", R"({"objects": [
      {"name": "A", "position": [10000, -10000, 0], "behaviours": [{"type": "Probe", "fields": {
          "speed": 1e-30, "count": 0, "offset": [-10000, 10000, 0], "levels": [1, 6],
          "grip": {"weight": 0}, "grips": [{"weight": 0}]}}]},
      {"name": "B", "behaviours": [{"type": "Probe", "fields": {"count": 1000}}]}]})",
                                  registry, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  OneScene source(std::move(file));
  engine::World world(registry);
  world.SetSceneSource(&source);
  world.LoadSceneNow("T");
  EXPECT_EQ(world.Find("A")->GetTransform().LocalPosition(), glm::vec3(10000, -10000, 0));
  EXPECT_EQ(world.Find("B")->Get<Probe>()->count, 1000);
}

// Gives each test an empty folder of its own on disk to write a build list and scene files into,
// and removes it afterwards.
class SceneFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's, so two tests of this fixture do not write into the
    // same one.
    folder_ = std::filesystem::temp_directory_path() /
              ("scene-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown may have left, since an old build.json would
    // change the result.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before Load reads it.
    std::ofstream(folder_ / name) << text;
  }
  std::unique_ptr<SceneLibrary> Load(std::vector<std::string>& errors) {
    // Gives null when anything was wrong, with the reasons added to errors.
    return SceneLibrary::Load(folder_, registry_, errors);
  }

  engine::TypeRegistry registry_ = MakeRegistry();
  std::filesystem::path folder_;
};

// Menu comes before Level, which is not alphabetical, so the order must come from the list and not
// from the folder. A scene without objects is valid.
TEST_F(SceneFolder, LoadsTheBuildListInOrder) {
  Write("build.json", R"({"scenes": ["Menu", "Level"]})");
  Write("Menu.json", R"({"objects": [{"name": "M"}]})");
  Write("Level.json", R"({"objects": []})");
  std::vector<std::string> errors;
  auto library = Load(errors);
  ASSERT_TRUE(library) << errors.front();
  EXPECT_EQ(library->BuildList(), (std::vector<std::string>{"Menu", "Level"}));
}

// The three scenes fail in three ways: an unknown behaviour, no file at all, and text that is not
// JSON. Loading goes on past each one, so a single run shows every problem, in the order of the
// build list.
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
  // With the NUL, "build.json\u0000" would open the build list itself as a scene.
  Write("build.json",
        R"({"scenes": ["../outside", "a/b", "", "build.json\u0000", "Menu\u0000x"]})");
  Write("Menu.json", R"({"objects": []})");
  std::vector<std::string> errors;
  EXPECT_FALSE(Load(errors));
  // One error for each of the five names, and each blames the build list and not a scene file.
  ASSERT_EQ(errors.size(), 5u);
  for (const std::string& e : errors) {
    EXPECT_EQ(e.rfind((folder_ / "build.json").string() + ": scene names must be plain", 0), 0u)
        << e;
  }
  // The NUL is written as an escape in the message, so it cannot cut the line short where it is
  // printed.
  EXPECT_NE(errors[3].find("build.json\\u0000"), std::string::npos) << errors[3];
}

// A build number is the scene's place in the list: one scene cannot have two.
TEST_F(SceneFolder, RefusesASceneListedTwice) {
  // Menu stands in the list three times. The first is accepted and each later one gives an error,
  // so two are expected. Both files exist and are valid, which leaves the repeats as the only
  // fault.
  Write("build.json", R"({"scenes": ["Menu", "Level", "Menu", "Menu"]})");
  Write("Menu.json", R"({"objects": []})");
  Write("Level.json", R"({"objects": []})");
  std::vector<std::string> errors;
  EXPECT_FALSE(Load(errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], (folder_ / "build.json").string() + ": the scene \"Menu\" is listed twice");
}

TEST_F(SceneFolder, RefusesABuildListNestedPastTheLimit) {
  // The build list is held to the same nesting limit as a scene, and the error gives its line in
  // the same way.
  Write("build.json", R"({"scenes": [)" + NestedArrays(100000) + "]}");
  std::vector<std::string> errors;
  EXPECT_FALSE(Load(errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind((folder_ / "build.json").string() + ":1:", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("nested more than"), std::string::npos) << errors[0];
}

TEST_F(SceneFolder, RefusesAMissingOrMalformedBuildList) {
  std::vector<std::string> errors;
  // SetUp leaves the folder empty, so this first call finds no build list.
  EXPECT_FALSE(Load(errors));
  Write("build.json", R"({"levels": []})");
  EXPECT_FALSE(Load(errors));
  // The second file is valid JSON but lacks the "scenes" key. The vector is not cleared between
  // the calls, so Load must add to it: one error from each makes two.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("build.json"), std::string::npos);
}

}  // namespace
}  // namespace data
