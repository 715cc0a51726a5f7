#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace anim {

// The limbs the inverse-kinematics pass can pin to a target.
enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };
ENGINE_ENUM_NAMES(IkGoal, "LeftFoot", "RightFoot", "LeftHand", "RightHand");
inline constexpr int kIkGoalCount = 4;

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

  // Named parameters that the game feeds and the poses read. A name not set yet reads 0 / false;
  // setting one that the controller does not have yet adds it.
  void SetFloat(std::string_view name, float value);
  // Eases the parameter towards `value`: about 63% of the way in `dampTime` seconds, whatever the
  // frame rate; a damp time of 0 (or less) sets it at once.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // The IK goals that the behaviours' IK hooks set: how far (0..1) the limb is pulled to its
  // target position and rotation, in world space. A goal keeps its values until they are set
  // again; weights outside 0..1 are clamped.
  void SetIkPositionWeight(IkGoal goal, float weight);
  void SetIkRotationWeight(IkGoal goal, float weight);
  void SetIkPosition(IkGoal goal, glm::vec3 position);
  void SetIkRotation(IkGoal goal, const glm::quat& rotation);
  float IkPositionWeight(IkGoal goal) const { return GoalOf(goal).positionWeight; }
  float IkRotationWeight(IkGoal goal) const { return GoalOf(goal).rotationWeight; }
  glm::vec3 IkPosition(IkGoal goal) const { return GoalOf(goal).position; }
  glm::quat IkRotation(IkGoal goal) const { return GoalOf(goal).rotation; }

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

  struct Goal {
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  bool KnowsState(const std::string& state) const;
  Goal& GoalOf(IkGoal goal) { return goals_[static_cast<size_t>(goal)]; }
  const Goal& GoalOf(IkGoal goal) const { return goals_[static_cast<size_t>(goal)]; }

  std::vector<LayerState> layers_;
  // Looked up by view, so the per-frame feeds with literal names allocate nothing.
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::array<Goal, kIkGoalCount> goals_{};
};

}  // namespace anim
