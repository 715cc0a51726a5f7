// Scenes: build numbers, synchronous and background loads, objects kept across loads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

// The constructor's order of Add calls fixes the build numbers: Menu is 0, Level 1 and Shop 2. The
// tests rely on both the numbers and the objects each scene holds, so a new scene belongs after
// Shop.
class SceneLoadTest : public WorldTest {
 protected:
  SceneLoadTest() {
    scenes.Add("Menu", [](World& w) {
      // Note runs this hook again with "sawCamera", and the test for "OnCreate" is what stops that
      // second call from recursing.
      w.CreateObject("Title").Add<Recorder>().onHook = [](Recorder& self, std::string_view hook) {
        // Creation hooks wait for the whole scene, so later objects are already there.
        if (hook == "OnCreate" && self.GetWorld().Find("Camera")) self.Note("sawCamera");
      };
      w.CreateObject("Camera").Add<Recorder>();
    });
    // Level covers two ways of being off. Door is an inactive object, so its recorder gets no
    // OnCreate at all; Sign is an active object with a disabled recorder, so it gets OnCreate but
    // not OnEnabled.
    scenes.Add("Level", [](World& w) {
      SceneObject& player = w.CreateObject("Player");
      player.Add<Recorder>();
      w.CreateObject("Gun", &player).Add<Recorder>();
      SceneObject& door = w.CreateObject("Door");
      door.Add<Recorder>();
      door.SetActive(false);
      w.CreateObject("Sign").Add<Recorder>().SetEnabled(false);
    });
    scenes.Add("Shop", [](World& w) { w.CreateObject("Counter").Add<Recorder>(); });
  }

  // Makes `object`'s recorder ask for `scene` from its next per-frame hook.
  void LoadFromFrameHook(SceneObject& object, std::string scene) {
    // Replaces any hook the recorder already had. The lambda outlives this call, so it owns a copy
    // of the scene name, and its own `asked` flag limits it to one request however many frames the
    // object lives.
    Rec(object).onHook = [this, scene, asked = false](Recorder&, std::string_view hook) mutable {
      if (hook != "OnFrame" || asked) return;
      asked = true;
      world.LoadScene(scene);
    };
  }
};

TEST_F(SceneLoadTest, BuildNumbersArePositionsInTheBuildList) {
  std::vector<std::string> transcript;
  world.GetTranscript().SetSink([&](std::string_view kind, std::string_view text) {
    transcript.push_back(std::string(kind) + " " + std::string(text));
  });
  struct Case {
    const char* scene;
    int buildIndex;
  };
  for (const Case c :
       {Case{"Menu", 0}, Case{"Level", 1}, Case{"Shop", 2}, Case{"Nowhere", -1}, Case{"", -1}}) {
    EXPECT_EQ(world.BuildIndexOf(c.scene), c.buildIndex) << c.scene;
  }
  // No scene has been loaded yet, and that too reads as -1.
  EXPECT_EQ(world.ActiveScene().buildIndex, -1);

  // Loading by number only files the request; the one frame that follows applies it.
  world.LoadScene(2);
  Frames(1);
  EXPECT_EQ(world.ActiveScene().name, "Shop");
  EXPECT_EQ(world.ActiveScene().buildIndex, 2);
  EXPECT_NE(world.Find("Counter"), nullptr);
  // Comparing the whole transcript shows that the switch wrote one line and that the lookups above
  // wrote none.
  EXPECT_EQ(transcript, std::vector<std::string>{"scene Shop (2)"});
}

TEST_F(SceneLoadTest, SceneIsBuiltWholeBeforeItsCreationHooksRun) {
  world.LoadSceneNow("Menu");
  // Build logs its line before the builder runs, so "build Menu" comes first. Each object then
  // gets OnCreate followed at once by its own OnEnabled, in order of creation, and "sawCamera"
  // falls between Title's two because onHook runs inside Note.
  EXPECT_EQ(Take(), (HookLog{"build Menu", "Title.OnCreate", "Title.sawCamera", "Title.OnEnabled",
                             "Camera.OnCreate", "Camera.OnEnabled"}));

  world.LoadSceneNow("Level");
  // Single lines are looked up here, so whatever Menu's objects log on their way out does not
  // matter.
  const HookLog lines = Take();
  EXPECT_TRUE(Has(lines, "Sign.OnCreate"));
  EXPECT_FALSE(Has(lines, "Sign.OnEnabled"));
  EXPECT_FALSE(Has(lines, "Door.OnCreate"));
  EXPECT_TRUE(Has(lines, "Gun.OnCreate"));
}

TEST_F(SceneLoadTest, SynchronousLoadIsAppliedAtTheEndOfTheFrame) {
  world.LoadSceneNow("Menu");
  SceneObject& title = *world.Find("Title");
  const ObjectRef titleRef(title);
  const ObjectRef spark(Make("Spark"));  // made at run time: part of the scene all the same
  // Gets the first-frame hooks over with, and Take then drops their lines, so the log below holds
  // one ordinary frame.
  Frames(1);
  Take();

  std::string sceneDuringFrame;
  LoadFromFrameHook(title, "Level");
  // Title asks for the load in OnFrame; Camera reads the active scene later in the same frame,
  // which shows that the request has not taken effect by then.
  Rec(*world.Find("Camera")).onHook = [&](Recorder& self, std::string_view hook) {
    if (hook == "OnAfterFrame") sceneDuringFrame = self.GetWorld().ActiveScene().name;
  };
  const HookLog lines = Frame();

  EXPECT_EQ(sceneDuringFrame, "Menu");
  const int afterFrame = IndexOf(lines, "Camera.OnAfterFrame");
  const int destroyed = IndexOf(lines, "Title.OnDestroy");
  const int built = IndexOf(lines, "build Level");
  const int created = IndexOf(lines, "Player.OnCreate");
  // IndexOf gives -1 for a missing line. With this one known to be at least 0, each greater-than
  // below also proves that its own line is present.
  EXPECT_GE(afterFrame, 0);
  EXPECT_GT(destroyed, afterFrame);
  EXPECT_GT(built, destroyed);
  EXPECT_GT(created, built);
  EXPECT_TRUE(Has(lines, "Spark.OnDestroy"));

  EXPECT_EQ(world.ActiveScene().name, "Level");
  EXPECT_EQ(world.ActiveScene().buildIndex, 1);
  EXPECT_FALSE(titleRef);
  EXPECT_FALSE(spark);
  EXPECT_EQ(world.Find("Title"), nullptr);
  // The new scene was built after the frame's hooks had run, so Player's first frame is the next
  // step.
  EXPECT_TRUE(Has(Frame(), "Player.OnFirstFrame"));
}

TEST_F(SceneLoadTest, ObjectsKeptAcrossLoadsSurviveWithTheirRoutines) {
  world.LoadSceneNow("Menu");
  SceneObject& music = Make("Music");
  SceneObject& track = Make("Track", &music);
  world.KeepAcrossLoads(track);  // keeps the whole tree it belongs to
  // A count of -1 makes the routine loop for ever, writing one "tick" a frame; the 0.0f is not
  // used when waiting for NextFrame.
  Rec(track).StartRoutine(NoteAfter(Rec(track), WaitFor::NextFrame, 0.0f, "tick", -1));
  Frames(1);
  Take();

  // Two loads in a row show that being kept is not used up by the first one.
  for (const char* scene : {"Level", "Menu"}) {
    SCOPED_TRACE(scene);
    world.LoadScene(scene);
    const HookLog lines = Frame();
    EXPECT_EQ(world.ActiveScene().name, scene);
    // Comparing addresses tells the surviving object from a new one of the same name.
    EXPECT_EQ(world.Find("Music"), &music);
    EXPECT_EQ(world.Find("Music/Track"), &track);
    for (const char* line : {"Music.OnDisabled", "Music.OnDestroy", "Track.OnDisabled",
                             "Track.OnDestroy", "Music.OnCreate", "Track.OnCreate"}) {
      EXPECT_FALSE(Has(lines, line)) << line;
    }
    // A stopped routine would give 0 here, and one started a second time beside the first would
    // give 2.
    EXPECT_EQ(Count(Frame(), "Track.tick"), 1);
  }
}

TEST_F(SceneLoadTest, BackgroundLoadReportsRisingProgressThenSwitches) {
  world.LoadSceneNow("Menu");
  // An ObjectRef turns false once its object is destroyed, so it can be tested after the switch,
  // when a plain reference would dangle.
  const ObjectRef title(world.Find("Title"));
  Take();

  const std::shared_ptr<const LoadOperation> load = world.LoadSceneInBackground("Level");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->scene, "Level");
  EXPECT_FALSE(load->done);
  std::vector<float> progress;
  // The cap of 600 frames, ten seconds of world time, ends the loop if the load never finishes;
  // the assertion on `done` then fails instead of the test hanging.
  while (!load->done && progress.size() < 600) {
    const HookLog lines = Frame();
    // The step that finishes the load has already switched scenes, so the checks for Menu no
    // longer hold and its progress of 1 must stay out of the list.
    if (load->done) break;
    progress.push_back(load->progress);
    EXPECT_EQ(world.ActiveScene().name, "Menu");
    EXPECT_TRUE(title);
    EXPECT_TRUE(Has(lines, "Title.OnFrame"));
  }

  ASSERT_TRUE(load->done);
  EXPECT_GE(progress.size(), 2u) << "progress must be seen over several frames";
  for (size_t i = 0; i < progress.size(); ++i) {
    // Progress must rise strictly on each frame, starting above 0, so a repeated value fails.
    EXPECT_GT(progress[i], i == 0 ? 0.0f : progress[i - 1]) << "frame " << i;
    EXPECT_LT(progress[i], 1.0f) << "frame " << i;
  }
  EXPECT_EQ(load->progress, 1.0f);
  EXPECT_EQ(world.ActiveScene().name, "Level");
  EXPECT_FALSE(title);
  EXPECT_NE(world.Find("Player"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsAnErrorLineAndNothingSwitches) {
  world.LoadSceneNow("Menu");
  Take();
  struct Case {
    const char* what;
    std::function<void()> load;
    const char* named;  // the error line names what was asked for
  };
  // The three scenes are numbered 0 to 2, which makes 3 the first number past the end. The
  // background cases dereference the result directly: a refused load still returns an operation,
  // one that is not done.
  const Case cases[] = {
      {"by name", [this] { world.LoadScene("Nowhere"); }, "'Nowhere'"},
      {"by number", [this] { world.LoadScene(3); }, "3"},
      {"by negative number", [this] { world.LoadScene(-1); }, "-1"},
      {"now", [this] { world.LoadSceneNow("Nowhere"); }, "'Nowhere'"},
      {"in the background", [this] { EXPECT_FALSE(world.LoadSceneInBackground("Nowhere")->done); },
       "'Nowhere'"},
      {"in the background by number",
       [this] { EXPECT_FALSE(world.LoadSceneInBackground(9)->done); }, "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.load();
    // The error is there before any frame runs. Taking it also empties the list, so the next case
    // starts clean and TearDown finds nothing unexpected.
    const std::vector<std::string> lines = TakeErrors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    // Steps one frame more than kBackgroundLoadFrames, so that a request wrongly accepted would
    // have time to show itself as a switch.
    Frames(World::kBackgroundLoadFrames + 1);
    EXPECT_EQ(world.ActiveScene().name, "Menu");
    EXPECT_NE(world.Find("Title"), nullptr);
    EXPECT_FALSE(Has(Take(), "Title.OnDestroy"));
  }
}

}  // namespace
}  // namespace engine
