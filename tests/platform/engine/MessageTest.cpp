// By-name messages to an object and upwards through its parents, and calls of bound methods.

#include <string>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

// Registered nowhere: a message must pass it by without complaint.
class Unregistered : public Behaviour {};

using MessageTest = WorldTest;

// In the order the behaviours were added.
TEST_F(MessageTest, MessageReachesEveryBehaviourOfTheObjectThatBindsIt) {
  struct Case {
    const char* message;
    MethodArg arg;
    HookLog expected;
  };
  // An argument the method does not take is dropped, so both Ping rows expect the same lines.
  // Count skips the Listener, which does not bind it, and a name bound by nobody is silently
  // ignored.
  const Case cases[] = {
      {"Ping", {}, {"First.Ping", "Obj.Listener.Ping", "Second.Ping"}},
      {"Ping", 7, {"First.Ping", "Obj.Listener.Ping", "Second.Ping"}},  // argument not wanted
      {"Count", 3, {"First.Count(3)", "Second.Count(3)"}},
      {"Nobody", {}, {}},
      {"Nobody", 3, {}},
  };
  SceneObject& obj = world.CreateObject("Obj");
  obj.Add<Recorder>().label = "First";
  obj.Add<Unregistered>();
  obj.Add<Listener>();
  obj.Add<Recorder>().label = "Second";
  SceneObject& other = Make("Other");
  Take();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    world.SendMessage(obj, c.message, c.arg);
    EXPECT_EQ(Take(), c.expected);
  }
  // This is the argument of Count(3), not a tally of the three messages; the Pings leave hits
  // alone, as the end of the CallMethod test also shows.
  EXPECT_EQ(Rec(obj).hits, 3);
  EXPECT_EQ(Rec(other).hits, 0);
}

TEST_F(MessageTest, MessageUpwardsGoesFromTheObjectThroughEachParentInTurn) {
  SceneObject& root = Make("Root");
  SceneObject& plain = world.CreateObject("Plain", &root);  // binds nothing
  SceneObject& parent = Make("Parent", &plain);
  SceneObject& child = Make("Child", &parent);
  Make("Grandchild", &child);
  Make("Sibling", &parent);
  Take();

  // The walk starts at Child itself and passes through Plain, which has nothing to call but does
  // not stop it. Grandchild lies below and Sibling beside the path, so neither hears anything.
  world.SendMessageUpwards(child, "Count", 2);
  EXPECT_EQ(Take(), (HookLog{"Child.Count(2)", "Parent.Count(2)", "Root.Count(2)"}));
  world.SendMessageUpwards(child, "Ping");
  EXPECT_EQ(Take(), (HookLog{"Child.Ping", "Parent.Ping", "Root.Ping"}));
  world.SendMessageUpwards(child, "Nobody");
  EXPECT_EQ(Take(), HookLog{});
}

TEST_F(MessageTest, InactiveObjectGetsNoMessage) {
  SceneObject& parent = Make("Parent");
  SceneObject& child = Make("Child", &parent);
  SceneObject& off = Make("Off");
  off.SetActive(false);
  // This also puts Child out of play, although its own switch is still on.
  parent.SetActive(false);
  Take();

  world.SendMessage(off, "Ping");
  world.SendMessage(parent, "Ping");
  world.SendMessage(child, "Count", 1);
  world.SendMessageUpwards(child, "Ping");
  EXPECT_EQ(Take(), HookLog{});
}

TEST_F(MessageTest, CallMethodRefusesUnknownMethodsAndArgumentsThatDoNotFit) {
  SceneObject& obj = Make("Obj");
  Recorder& rec = Rec(obj);
  Take();
  struct Case {
    const char* method;
    MethodArg arg;
    bool called;
    const char* errorNames;  // a word the error line must hold
  };
  // Arguments are not converted: 4.0f does not pass for the integer 4, and a missing argument is
  // refused too. Unlike SendMessage, an unknown name is an error here.
  const Case cases[] = {
      {"Count", 4, true, ""},
      {"Ping", {}, true, ""},
      {"Count", std::string("four"), false, "Count"},
      {"Count", 4.0f, false, "Count"},
      {"Count", {}, false, "Count"},
      {"Jump", {}, false, "'Jump'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    EXPECT_EQ(world.CallMethod(rec, c.method, c.arg), c.called);
    const std::vector<std::string> lines = TakeErrors();
    if (c.called) {
      EXPECT_TRUE(lines.empty());
      // The single line is the call itself, Count(4) or Ping.
      EXPECT_EQ(Take().size(), 1u);
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.errorNames), std::string::npos) << lines[0];
      EXPECT_EQ(Take(), HookLog{});
    }
  }
  // Set by Count(4) in the first row; the refused calls after it changed nothing.
  EXPECT_EQ(rec.hits, 4);
}

}  // namespace
}  // namespace engine
