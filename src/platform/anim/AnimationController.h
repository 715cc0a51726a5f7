#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace anim {

// The animation controller of an object: the named states it can play, and which one each layer
// is in and since when. The front end poses the object from the current states. Time in a state
// is scaled game time, so animations stand still at time scale 0.
class AnimationController : public engine::Behaviour {
 public:
  static constexpr int kMaxLayers = 8;

  std::vector<std::string> states;  // the states the scene gives this controller
  std::string startState;           // entered on layer 0 when the object is created; may be empty

  void OnCreate() override;

  // Enters `state` on `layer` from its start, also when it is the current one. An unknown state
  // or a layer outside 0..kMaxLayers-1 is refused with an error line naming the object.
  void Play(const std::string& state, int layer = 0);
  // Bound as "Play": layer 0.
  void PlayState(const std::string& state) { Play(state, 0); }

  // Empty while the layer has entered no state.
  const std::string& CurrentState(int layer = 0) const;
  // Seconds of game time since the layer entered its current state; 0 when it has none.
  float TimeInState(int layer = 0) const;

  ENGINE_DESCRIBE(AnimationController) {
    ENGINE_FIELD(states);
    ENGINE_FIELD(startState);
    ENGINE_METHOD_AS("Play", PlayState);
  }

 private:
  struct LayerState {
    std::string state;
    double enteredAt = 0.0;
  };

  bool KnowsState(const std::string& state) const;

  std::vector<LayerState> layers_;
};

}  // namespace anim
