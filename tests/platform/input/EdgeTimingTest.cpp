// Every press-like control (keys, engine buttons, the pointer, joystick buttons) follows the same
// frame rules; one table of feeds and expected frames runs against each of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Joystick.h"

namespace input {
namespace {

// Holds what one frame reads from a press-like control and runs one table of feeds against four
// kinds of control. Make wraps the control named by the test parameter in a set of functions, so
// the test bodies need not know which kind they drive. A frame goes in a fixed order: feeds come
// first, then the call that begins the frame, then the read. Edges are expected in that one frame,
// while the held state carries on until a feed changes it.
struct Seen {
  bool held;
  bool wentDown;
  bool wentUp;

  bool operator==(const Seen&) const = default;
};

constexpr Seen kIdle{false, false, false};
constexpr Seen kPressed{true, true, false};
constexpr Seen kHeld{true, false, false};
constexpr Seen kReleased{false, false, true};
constexpr Seen kTapped{false, true, true};  // pressed and released between two frames
// Both edges in one frame with the control down at its end, whether it began the frame span up or
// down.
constexpr Seen kRepressed{true, true, true};

// The test framework finds this beside Seen and uses it to print readable values when a comparison
// fails.
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << "{held " << seen.held << ", down " << seen.wentDown << ", up " << seen.wentUp << "}";
}

// One frame: what the front end feeds before BeginFrame(), then what the frame reads.
struct Frame {
  // Fed in this order within one frame; an empty list feeds nothing, so the control keeps its
  // state and only the edges clear.
  std::vector<bool> feeds;
  Seen seen;
};

struct Case {
  const char* name;
  std::vector<Frame> frames;
};

// An edge needs a change of state, not just a feed: true fed to a held control, or false to one
// that is up, gives none. With true, false from idle, both edges show although the control ends
// up.
const std::vector<Case> kCases = {
    {"press, hold, release",
     {{{true}, kPressed}, {{}, kHeld}, {{}, kHeld}, {{false}, kReleased}, {{}, kIdle}}},
    {"press and release between two frames", {{{true, false}, kTapped}, {{}, kIdle}}},
    {"release and press again while held",
     {{{true}, kPressed}, {{false, true}, kRepressed}, {{}, kHeld}}},
    {"press, release, press between two frames", {{{true, false, true}, kRepressed}, {{}, kHeld}}},
    {"repeated press while held is no new edge",
     {{{true}, kPressed}, {{true}, kHeld}, {{true, true}, kHeld}}},
    {"release while up is no edge", {{{false}, kIdle}, {{false, false}, kIdle}}},
    {"tap, then press next frame",
     {{{true, false}, kTapped}, {{true}, kPressed}, {{false}, kReleased}}},
};

// Feeds and reads one control; buttons report no went-up, so for them it reads false.
struct Control {
  const char* name;
  std::function<void(bool down)> feed;
  std::function<void()> beginFrame;
  std::function<Seen()> read;
  // When false, the test clears wentUp in the expected value, so one table serves all controls.
  bool hasWentUp;
};

class EdgeTimingTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The returned functions capture the fixture and reach its members when called, so a Control
  // must not outlive the test that made it.
  Control Make() {
    const std::string which = GetParam();
    if (which == "key") {
      return {"key", [this](bool d) { input_.SetKey("Escape", d); },
              [this] { input_.BeginFrame(); },
              [this] {
                return Seen{input_.KeyHeld("Escape"), input_.KeyWentDown("Escape"),
                            input_.KeyWentUp("Escape")};
              },
              true};
    }
    if (which == "button") {
      return {"button", [this](bool d) { input_.SetButton("Jump", d); },
              [this] { input_.BeginFrame(); },
              [this] {
                return Seen{input_.ButtonHeld("Jump"), input_.ButtonWentDown("Jump"), false};
              },
              false};
    }
    if (which == "pointer") {
      return {"pointer",
              [this](bool d) {
                // The position stays the same so that only the press state differs between feeds.
                input_.SetPointer({10.0f, 20.0f}, d);
              },
              [this] { input_.BeginFrame(); },
              [this] {
                return Seen{input_.PointerHeld(), input_.PointerWentDown(), input_.PointerWentUp()};
              },
              true};
    }
    // Whatever matched no name above ends here, so a misspelt parameter fails instead of quietly
    // testing the joystick.
    EXPECT_EQ(which, "joystick_button");
    return {"joystick button", [this](bool d) { joystick_.SetButton("Fire1", d); },
            [this] { joystick_.BeginFrame(); },
            [this] {
              return Seen{joystick_.ButtonHeld("Fire1"), joystick_.ButtonWentDown("Fire1"), false};
            },
            false};
  }

  Input input_;
  Joystick joystick_;
};

TEST_P(EdgeTimingTest, EdgesLastExactlyTheFrameAfterTheyWereFed) {
  for (const Case& c : kCases) {
    // Some cases end with the control held; without a fresh start that press would carry over into
    // the next case.
    input_ = Input{};
    joystick_ = Joystick{};
    const Control control = Make();
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
      for (const bool down : c.frames[frame].feeds) control.feed(down);
      control.beginFrame();
      Seen expected = c.frames[frame].seen;
      if (!control.hasWentUp) expected.wentUp = false;
      EXPECT_EQ(control.read(), expected) << control.name << ", " << c.name << ", frame " << frame;
    }
  }
}

// Feeding mid-frame must not change what the rest of this frame reads.
TEST_P(EdgeTimingTest, FeedingDuringAFrameShowsOnlyInTheNextFrame) {
  const Control control = Make();
  // Begins an empty frame first, so the idle read below shows that the feed is waiting, not merely
  // that no frame has begun.
  control.beginFrame();
  control.feed(true);
  EXPECT_EQ(control.read(), kIdle) << control.name;
  control.beginFrame();
  EXPECT_EQ(control.read(), kPressed) << control.name;
  control.feed(false);
  // The release waits as the press did: this frame still reads held and went down, with no went
  // up.
  EXPECT_EQ(control.read(), kPressed) << control.name;
}

TEST_P(EdgeTimingTest, NothingReadsPressedBeforeTheFirstFrame) {
  const Control control = Make();
  control.feed(true);
  EXPECT_EQ(control.read(), kIdle) << control.name;
}

// The strings must match those compared in Make. They also become test names, which may hold only
// letters, digits and underscores, hence joystick_button.
INSTANTIATE_TEST_SUITE_P(Controls, EdgeTimingTest,
                         ::testing::Values("key", "button", "pointer", "joystick_button"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace input
