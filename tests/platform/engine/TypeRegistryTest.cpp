/*
 * Checks the registry through which behaviour classes make their fields and methods reachable by
 * name. The small classes at the top describe themselves with the macros; the tests register them,
 * look up the resulting TypeInfo, and read, write or call through it on real objects. A second
 * group installs a misuse handler that collects messages, and checks that a wrong declaration is
 * reported while the earlier one stays intact. The last test covers types that register themselves
 * at file scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Check.h"
#include "platform/engine/Describe.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {
namespace {

enum class Gear { Low, High };
// The names stand in the order of the enumerators, so "High" belongs to the value 1.
ENGINE_ENUM_NAMES(Gear, "Low", "High");

class Wheel : public Behaviour {
 public:
  float radius = 1.0f;
  // Left out of the description on purpose, so that tests can bind it by hand under a new or an
  // already used name.
  float spare = 2.0f;

  ENGINE_DESCRIBE(Wheel) { ENGINE_FIELD(radius); }
};

// Every kind of line a description holds: plain, enum (namespace and nested), array, reference,
// a private field under another name, methods of each argument kind and an overloaded one.
class Vehicle : public Behaviour {
 public:
  enum class Horn { Beep, Honk };
  ENGINE_ENUM_NAMES(Horn, "Beep", "Honk");

  Gear gear = Gear::Low;
  std::vector<Gear> gears;
  Horn horn = Horn::Beep;
  Ref<Wheel> front;
  std::vector<Ref<Wheel>> spares;
  // This and said are not described; they let the tests see which method was really called.
  int started = 0;
  std::string said;

  void Start() { ++started; }
  // The argument is the enumerator's number: 1 gives Gear::High.
  void Shift(int to) { gear = static_cast<Gear>(to); }
  void Say(const std::string& word) { said = word; }
  void Honk(float) { said = "honk"; }
  // Only the overload a bound method can be takes the binding.
  void Honk(float, int) {}
  float Fuel() const { return fuel_; }

  ENGINE_DESCRIBE(Vehicle) {
    ENGINE_FIELD(gear);
    ENGINE_FIELD(gears);
    ENGINE_FIELD(horn);
    ENGINE_FIELD(front);
    ENGINE_FIELD(spares);
    // The macro stands inside the class, which is what lets the description reach a private
    // member. Others see it under the name "fuel".
    ENGINE_FIELD_AS("fuel", fuel_);
    ENGINE_METHOD(Start);
    ENGINE_METHOD(Shift);
    ENGINE_METHOD(Say);
    ENGINE_METHOD(Honk);
  }

 private:
  float fuel_ = 5.0f;
};

class Truck : public Vehicle {
 public:
  int load = 0;
  void Unload() { load = 0; }

  ENGINE_DESCRIBE(Truck) {
    // Comes first, so the inherited fields precede load and load is the last field of the
    // description. A misuse case below relies on that.
    ENGINE_BASE(Vehicle);
    ENGINE_FIELD(load);
    ENGINE_METHOD(Unload);
  }
};

// Adds nothing: the base's description serves.
class Van : public Vehicle {};

class Garage : public Behaviour {
 public:
  Ref<Vehicle> parked;  // Vehicle itself is not registered: the types built on it name it

  ENGINE_DESCRIBE(Garage) { ENGINE_FIELD(parked); }
};

// Ranges on each kind of field that holds numbers, in a record too, and through a base.
struct Spring {
  float stiffness = 1.0f;
  // The range belongs to the record's own field, not to a field that holds a Spring.
  ENGINE_DESCRIBE(Spring) { ENGINE_FIELD(stiffness).Positive(); }
};

class Shock : public Wheel {
 public:
  int travel = 1;
  glm::vec3 mount{0.0f};
  std::vector<float> stops;
  Spring spring;
  std::string label;

  // Fields with and without a range alternate here, so a range that slipped to a neighbour would
  // show up in the test.
  ENGINE_DESCRIBE(Shock) {
    ENGINE_BASE(Wheel);
    ENGINE_FIELD(travel).Within(0, 10);
    ENGINE_FIELD(mount).InWorld();
    ENGINE_FIELD(stops).NotNegative();
    ENGINE_FIELD(spring);
    ENGINE_FIELD(label);
  }
};

// Adds nothing to a base whose description ends with a field that holds numbers.
class Rim : public Wheel {};

// A record that declares a name twice, the second time with a range.
struct Twin {
  float a = 0.0f;
  float b = 0.0f;
  ENGINE_DESCRIBE(Twin) {
    ENGINE_FIELD(a);
    // The name is taken, so this line is refused, and its range must not fall back on the field a
    // above it.
    ENGINE_FIELD_AS("a", b).Positive();
  }
};

class TwinHolder : public Behaviour {
 public:
  Twin twin;
  ENGINE_DESCRIBE(TwinHolder) { ENGINE_FIELD(twin); }
};

// Keeps the order of declaration, so comparing the result checks the order of the fields as well
// as their names.
std::vector<std::string> Names(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const FieldInfo& f : type.fields) names.push_back(f.name);
  return names;
}

TEST(TypeRegistryTest, AClassDescribesItsFieldsAndMethodsInside) {
  TypeRegistry registry;
  registry.Add<Wheel>("Wheel");
  // Add hands back something to declare more on, and "extra" lands behind the fields of the
  // class's own description.
  registry.Add<Vehicle>("Vehicle").Field("extra", &Vehicle::started);
  const TypeInfo& vehicle = *registry.Find("Vehicle");

  EXPECT_EQ(Names(vehicle), (std::vector<std::string>{"gear", "gears", "horn", "front", "spares",
                                                      "fuel", "extra"}));
  EXPECT_EQ(vehicle.FindField("gear")->type.enumNames, (std::vector<std::string>{"Low", "High"}));
  EXPECT_EQ(vehicle.FindField("gears")->type.kind, FieldKind::Array);
  // An array of enums carries the names of its elements' type, just as a single enum does.
  EXPECT_EQ(vehicle.FindField("gears")->type.enumNames, (std::vector<std::string>{"Low", "High"}));
  EXPECT_EQ(vehicle.FindField("horn")->type.enumNames, (std::vector<std::string>{"Beep", "Honk"}));
  // The name comes from the registry: it is there because Wheel was registered under it above.
  EXPECT_EQ(vehicle.FindField("front")->type.behaviourType, "Wheel");
  EXPECT_EQ(vehicle.FindField("spares")->type.behaviourType, "Wheel");

  Vehicle car;
  // Written through the registry and read back both by the class's own getter and through the
  // registry, so both directions are checked against the private member.
  vehicle.FindField("fuel")->set(car, {2.5f});
  EXPECT_EQ(car.Fuel(), 2.5f);
  EXPECT_EQ(std::get<float>(vehicle.FindField("fuel")->get(car).value), 2.5f);

  const std::vector<std::pair<std::string, ArgKind>> methods{{"Start", ArgKind::None},
                                                             {"Shift", ArgKind::Int},
                                                             {"Say", ArgKind::String},
                                                             {"Honk", ArgKind::Float}};
  for (const auto& [name, arg] : methods) {
    ASSERT_NE(vehicle.FindMethod(name), nullptr) << name;
    // Honk has two overloads, and Float shows that the one with a single argument was bound.
    EXPECT_EQ(vehicle.FindMethod(name)->arg, arg) << name;
  }
  vehicle.FindMethod("Shift")->call(car, {1});
  vehicle.FindMethod("Say")->call(car, {std::string("hi")});
  EXPECT_EQ(car.gear, Gear::High);
  EXPECT_EQ(car.said, "hi");
}

TEST(TypeRegistryTest, ADerivedTypeTakesItsBasesDescriptionFirst) {
  TypeRegistry registry;
  registry.Add<Truck>("Truck");
  // Vehicle is registered nowhere in this test. The inherited fields come from the classes
  // themselves, so a base need not be registered for its description to be used.
  registry.Add<Van>("Van");
  const TypeInfo& truck = *registry.Find("Truck");
  const TypeInfo& van = *registry.Find("Van");

  EXPECT_EQ(Names(truck),
            (std::vector<std::string>{"gear", "gears", "horn", "front", "spares", "fuel", "load"}));
  EXPECT_EQ(Names(van),
            (std::vector<std::string>{"gear", "gears", "horn", "front", "spares", "fuel"}));
  // Four methods from Vehicle and Unload.
  EXPECT_EQ(truck.methods.size(), 5u);

  Truck lorry;
  lorry.load = 3;
  // A field and a method declared by Vehicle have to work on a Truck object too.
  truck.FindField("fuel")->set(lorry, {1.0f});
  truck.FindMethod("Start")->call(lorry, {});
  truck.FindMethod("Unload")->call(lorry, {});
  EXPECT_EQ(lorry.Fuel(), 1.0f);
  EXPECT_EQ(lorry.started, 1);
  EXPECT_EQ(lorry.load, 0);
}

TEST(TypeRegistryTest, ARangeBelongsToTheFieldItsLineDeclares) {
  TypeRegistry registry;
  // spare is inherited from Wheel and undescribed. Declared here by hand, it shows that a range
  // also follows a field added after the description.
  registry.Add<Shock>("Shock").Field("more", &Shock::spare).Above(2.0);
  const TypeInfo& shock = *registry.Find("Shock");
  struct Expected {
    const char* field;
    const char* text;  // empty: no range
  };
  const Expected cases[] = {{"radius", ""},
                            {"travel", "from 0 to 10"},
                            {"mount", "from -10000 to 10000"},
                            {"stops", "at least 0"},
                            {"spring", ""},
                            {"label", ""},
                            {"more", "above 2"}};
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.field);
    // No range at all is told apart from a range by the empty optional, which the next line turns
    // into empty text.
    const std::optional<NumberRange>& range = shock.FindField(c.field)->type.range;
    EXPECT_EQ(range ? range->Text() : "", c.text);
  }
  // The range on stiffness is found one level down, in the record's description, while the table
  // expects none on spring itself.
  const RecordField& stiffness = shock.FindField("spring")->type.record->fields.at(0);
  ASSERT_TRUE(stiffness.type.range);
  EXPECT_EQ(stiffness.type.range->Text(), "above 0");
}

TEST(NumberRangeTest, HoldsItsEdgesUnlessTheLowOneIsOut) {
  const NumberRange within{.low = 0.0, .high = 10.0};
  // high is not given here, and 1e300 below shows that no upper limit then applies.
  const NumberRange above{.low = 1.0, .aboveLow = true};
  EXPECT_TRUE(within.Holds(0.0));
  EXPECT_TRUE(within.Holds(10.0));
  // A hair outside each edge, which shows that the edges are compared without any tolerance.
  EXPECT_FALSE(within.Holds(-1e-9));
  EXPECT_FALSE(within.Holds(10.000001));
  EXPECT_FALSE(above.Holds(1.0));
  EXPECT_TRUE(above.Holds(1.0001));
  EXPECT_TRUE(above.Holds(1e300));
}

TEST(TypeRegistryTest, AReferencedTypesNameArrivesWhicheverIsRegisteredFirst) {
  TypeRegistry registry;
  registry.Add<Garage>("Garage");
  registry.Add<Vehicle>("Car");
  // These references are used again after another Add, so a later registration must not move the
  // entries already held.
  const TypeInfo& garage = *registry.Find("Garage");
  const TypeInfo& vehicle = *registry.Find("Car");
  // Wheel is not registered yet, so the name is empty. It is filled in once Wheel arrives, without
  // registering Car again.
  EXPECT_EQ(vehicle.FindField("front")->type.behaviourType, "");
  // The name is the one given on registration, "Car", and not that of the class.
  EXPECT_EQ(garage.FindField("parked")->type.behaviourType, "Car");

  registry.Add<Wheel>("Wheel");
  EXPECT_EQ(vehicle.FindField("front")->type.behaviourType, "Wheel");
  EXPECT_EQ(vehicle.FindField("spares")->type.behaviourType, "Wheel");
}

TEST(TypeRegistryTest, AReferenceToAnUnregisteredBaseNamesTheTypesBuiltOnIt) {
  TypeRegistry registry;
  registry.Add<Garage>("Garage");
  // Van is added before Truck, yet the text below names Truck first, so the order of registration
  // does not show in it.
  registry.Add<Van>("Van");
  registry.Add<Truck>("Truck");
  const TypeInfo& garage = *registry.Find("Garage");
  EXPECT_EQ(garage.FindField("parked")->type.behaviourType, "Truck or Van");
}

// At namespace scope, so that the handler can fill it without capturing anything. It outlives each
// test, which is why the fixture empties it first.
std::vector<std::string> misuses;

class TypeRegistryMisuseTest : public ::testing::Test {
 protected:
  TypeRegistryMisuseTest() {
    misuses.clear();
    // The previous handler is kept and put back by the destructor, so that later tests do not
    // write to this list. The message is copied, as the view need not outlast the call.
    previous_ = SetMisuseHandler([](std::string_view message) { misuses.emplace_back(message); });
  }
  ~TypeRegistryMisuseTest() override { SetMisuseHandler(previous_); }

  bool Reported(std::string_view text) const {
    // Exactly one message is asked for, so a follow-up report from the same mistake fails the test
    // too.
    return misuses.size() == 1 && misuses[0].find(text) != std::string::npos;
  }

  TypeRegistry registry;

 private:
  MisuseHandler previous_ = nullptr;
};

TEST_F(TypeRegistryMisuseTest, ASecondTypeOfTheSameNameIsRefusedAndTheFirstStays) {
  registry.Add<Wheel>("Wheel");
  // The chained Field goes on after the refusal. It must not reach the entry already held under
  // "Wheel", which the check on its field names confirms.
  registry.Add<Garage>("Wheel").Field("late", &Garage::parked);
  EXPECT_TRUE(Reported("behaviour type 'Wheel' is registered twice"));
  EXPECT_EQ(registry.Find("Wheel")->type, std::type_index(typeid(Wheel)));
  EXPECT_EQ(Names(*registry.Find("Wheel")), std::vector<std::string>{"radius"});
  EXPECT_EQ(registry.Of<Garage>(), nullptr);
}

TEST_F(TypeRegistryMisuseTest, ASecondFieldOfTheSameNameIsRefusedAndTheFirstStays) {
  // The second declaration names the same field but binds another member, so writing through the
  // entry shows which binding survived.
  registry.Add<Wheel>("Wheel").Field("radius", &Wheel::spare);
  const TypeInfo& wheel = *registry.Find("Wheel");
  EXPECT_TRUE(Reported("field 'radius' of behaviour type 'Wheel' is declared twice"));
  ASSERT_EQ(wheel.fields.size(), 1u);
  Wheel w;
  wheel.fields[0].set(w, {3.0f});
  EXPECT_EQ(w.radius, 3.0f);
  EXPECT_EQ(w.spare, 2.0f);
}

// A range that would land on another field than the one its line declares is refused, and that
// field keeps none.
TEST_F(TypeRegistryMisuseTest, ARangeOnlyFollowsAFieldThatHoldsNumbers) {
  struct Case {
    // Shown in the trace when a case fails.
    const char* what;
    std::function<void(TypeRegistry&)> add;
    const char* message;
    const char* type;
    const char* untouched;  // the field the range must not reach
  };
  // In each case a field stands near enough to catch the stray range: name itself, load as the
  // last one described, the first radius when the second is refused, and the radius that Rim takes
  // over from Wheel.
  const Case cases[] = {
      {"a string field",
       [](TypeRegistry& r) { r.Add<Shock>("S").Field("name", &Shock::label).Positive(); },
       "a range is given to 'name', which holds no numbers", "S", "name"},
      {"after a method",
       [](TypeRegistry& r) { r.Add<Truck>("T").Method("Go", &Truck::Start).Positive(); },
       "a range follows no field declared just before it", "T", "load"},
      {"after a refused second field",
       [](TypeRegistry& r) { r.Add<Wheel>("W").Field("radius", &Wheel::spare).Positive(); },
       "a range follows no field declared just before it", "W", "radius"},
      {"after a base's description", [](TypeRegistry& r) { r.Add<Rim>("R").Positive(); },
       "a range follows no field declared just before it", "R", "radius"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    misuses.clear();
    // A new registry for each case, so nothing registered by one case can affect the next.
    TypeRegistry fresh;
    c.add(fresh);
    // Stops the test here when nothing was reported, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(misuses.empty());
    // The last message is the one about the range. A refused second field is reported before it,
    // so that case yields two.
    EXPECT_NE(misuses.back().find(c.message), std::string::npos) << misuses.back();
    EXPECT_FALSE(fresh.Find(c.type)->FindField(c.untouched)->type.range);
  }
}

TEST_F(TypeRegistryMisuseTest, ARangeAfterARefusedRecordFieldReachesNoOtherField) {
  registry.Add<TwinHolder>("TwinHolder");
  // Two messages in a fixed order: first the refused field, then the range left with nothing to
  // apply to.
  ASSERT_EQ(misuses.size(), 2u);
  EXPECT_NE(misuses[0].find("record field 'a' is declared twice"), std::string::npos);
  EXPECT_NE(misuses[1].find("a range follows no field"), std::string::npos);
  const RecordType& twin = *registry.Find("TwinHolder")->FindField("twin")->type.record;
  ASSERT_EQ(twin.fields.size(), 1u);
  EXPECT_FALSE(twin.fields[0].type.range);
}

TEST_F(TypeRegistryMisuseTest, ASecondMethodOfTheSameNameIsRefusedAndTheFirstStays) {
  registry.Add<Truck>("Truck").Method("Start", &Truck::Unload);
  const TypeInfo& truck = *registry.Find("Truck");
  EXPECT_TRUE(Reported("method 'Start' of behaviour type 'Truck' is declared twice"));
  Truck lorry;
  lorry.load = 3;
  // Start still counts up and leaves the load at 3; had the second binding won, Unload would have
  // set it to 0.
  truck.FindMethod("Start")->call(lorry, {});
  EXPECT_EQ(lorry.started, 1);
  EXPECT_EQ(lorry.load, 3);
}

TEST(TypeRegistryCheckTest, WithoutAHandlerADebugBuildStopsAtTheMisuseWithItsMessage) {
  // Uses no misuse handler, since this test stands outside the fixture that installs one.
  const auto registerTwice = [] {
    TypeRegistry registry;
    registry.Add<Wheel>("Wheel");
    registry.Add<Wheel>("Wheel");
  };
  // In a debug build the call runs in a child process, which has to die with this message. With
  // NDEBUG the macro just runs the call and expects no death.
  EXPECT_DEBUG_DEATH(registerTwice(), "behaviour type 'Wheel' is registered twice");
}

// Registered from this file as the game's types are from theirs; "Axle" is added before the
// "Wheel" it points to.
class Axle : public Behaviour {
 public:
  Ref<Wheel> left;

  ENGINE_DESCRIBE(Axle) { ENGINE_FIELD(left); }
};
// Axle goes first, so its reference to Wheel has to be resolved by a type that arrives later.
ENGINE_REGISTER(Axle);
ENGINE_REGISTER(Wheel);

TEST(RegisteredTypesTest, OneCallAddsEveryTypeThatRegisteredItself) {
  TypeRegistry registry;
  // Types registered elsewhere in the same program may be added as well, so the test asks for its
  // own two and does not count the whole.
  AddRegisteredTypes(registry);
  ASSERT_NE(registry.Find("Axle"), nullptr);
  ASSERT_NE(registry.Find("Wheel"), nullptr);
  // Looking up by class and by name must lead to the same entry, not to two equal ones.
  EXPECT_EQ(registry.Of<Axle>(), registry.Find("Axle"));
  EXPECT_EQ(Names(*registry.Find("Wheel")), std::vector<std::string>{"radius"});
  EXPECT_EQ(registry.Find("Axle")->FindField("left")->type.behaviourType, "Wheel");
}

}  // namespace
}  // namespace engine
