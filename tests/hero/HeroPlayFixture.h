#pragma once

// The hero fixture with stand-ins for the level's controller and screen: both take their place
// as the level's single instances, do nothing of their own, and the controller notes each step
// called on it in one shared event list, as the probes of the tests do.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "arms/HeroWeaponsFixture.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"

namespace game {

// Events in the order they happened; `state`, when set, is appended to each, so a line also says
// what the rest of the world looked like at that moment.
struct EventLog {
  std::vector<std::string> lines;
  std::function<std::string()> state;

  void Note(std::string line) {
    if (state) line += state();
    lines.push_back(std::move(line));
  }
};

inline void Note(const engine::Behaviour& b, std::string line) {
  b.GetWorld().Service<EventLog>()->Note(std::move(line));
}

class ControllerDouble : public Game_Controller {
 public:
  void OnCreate() override { Static = this; }
  void OnFirstFrame() override {}
  void NoteEnableFlyMode() { Note(*this, "EnableFlyMode"); }
  void NoteStartFly() { Note(*this, "StartFly"); }
  void NoteSetInitial() { Note(*this, "SetInitial"); }

  ENGINE_DESCRIBE(ControllerDouble) {
    ENGINE_METHOD_AS("EnableFlyMode", NoteEnableFlyMode);
    ENGINE_METHOD_AS("StartFly", NoteStartFly);
    ENGINE_METHOD_AS("SetInitial", NoteSetInitial);
  }
};

class ScreenDouble : public GamePlayScript {
 public:
  void OnCreate() override { Static = this; }
  void OnFirstFrame() override {}
  void OnFrame() override {}
};

// "<label> on" and "<label> off" as its object comes and goes.
class Probe : public engine::Behaviour {
 public:
  std::string label;
  void OnEnabled() override { Note(*this, label + " on"); }
  void OnDisabled() override { Note(*this, label + " off"); }
};

class HeroPlayTest : public HeroWeaponsTest {
 protected:
  HeroPlayTest() {
    registry.Add<ControllerDouble>("ControllerDouble");
    registry.Add<ScreenDouble>("ScreenDouble");
    registry.Add<Probe>("Probe");
    world.Provide(&events);
  }

  engine::SceneObject& Probed(std::string name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.Add<Probe>().label = std::move(name);
    return object;
  }
  // The lines noted since the last call.
  std::vector<std::string> TakeEvents() { return std::exchange(events.lines, {}); }

  EventLog events;
};

}  // namespace game
