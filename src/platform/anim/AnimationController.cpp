/*
 * Keeps, for each layer, the name of its state and the game time it was entered, beside the named
 * parameters and IK goals. Play checks the layer and the name before it changes anything; the time
 * in a state is worked out from the stored entry time, so nothing is counted per frame. Reading a
 * layer or parameter not yet written gives an empty or zero value and adds nothing.
 */
#include "platform/anim/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationKit.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace anim {

ENGINE_REGISTER(AnimationController);

namespace {
// CurrentState returns a reference, so its answer for no state must outlive the call.
const std::string kNoState;

// Builds a std::string key only for a new name; a known one is found by view.
template <class Map>
typename Map::mapped_type& Parameter(Map& parameters, std::string_view name) {
  auto found = parameters.find(name);
  if (found == parameters.end())
    found = parameters.emplace(std::string(name), typename Map::mapped_type{}).first;
  return found->second;
}

template <class Map>
typename Map::mapped_type ReadParameter(const Map& parameters, std::string_view name) {
  const auto found = parameters.find(name);
  return found == parameters.end() ? typename Map::mapped_type{} : found->second;
}

}  // namespace

// A start state missing from `states` is refused by Play, which leaves layer 0 without a state.
void AnimationController::OnCreate() {
  if (!startState.empty()) Play(startState, 0);
}

bool AnimationController::KnowsState(const std::string& state) const {
  return std::find(states.begin(), states.end(), state) != states.end();
}

void AnimationController::Play(const std::string& state, int layer) {
  const std::string where = "AnimationController on '" + Object().Name() + "'";
  if (layer < 0 || layer >= kMaxLayers) {
    GetWorld().LogError(where + ": there is no layer " + std::to_string(layer));
    return;
  }
  if (!KnowsState(state)) {
    GetWorld().LogError(where + ": there is no state '" + state + "'");
    return;
  }
  // Playing on layer 2 first also makes layers 0 and 1, whose empty names read as no state.
  if (layers_.size() <= static_cast<size_t>(layer)) layers_.resize(static_cast<size_t>(layer) + 1);
  layers_[static_cast<size_t>(layer)] = {state, GetWorld().Time().time};
}

const std::string& AnimationController::CurrentState(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return kNoState;
  return layers_[static_cast<size_t>(layer)].state;
}

float AnimationController::TimeInState(int layer) const {
  // Also catches a layer out of range, so the index below is valid.
  if (CurrentState(layer).empty()) return 0.0f;
  return static_cast<float>(GetWorld().Time().time - layers_[static_cast<size_t>(layer)].enteredAt);
}

void AnimationController::SetFloat(std::string_view name, float value) {
  Parameter(floats_, name) = value;
}

void AnimationController::SetFloat(std::string_view name, float value, float dampTime,
                                   float deltaTime) {
  float& current = Parameter(floats_, name);
  if (dampTime <= 0.0f) {
    current = value;
    return;
  }
  // The gap shrinks by the same factor however the time is split: with dampTime 0.1, one step of
  // 0.1 s leaves e^-1 (about 0.37) of it, and so do two of 0.05 s. A negative deltaTime counts as
  // 0 and moves nothing.
  const float share = 1.0f - std::exp(-std::max(deltaTime, 0.0f) / dampTime);
  current += (value - current) * share;
}

float AnimationController::GetFloat(std::string_view name) const {
  return ReadParameter(floats_, name);
}

void AnimationController::SetBool(std::string_view name, bool value) {
  Parameter(bools_, name) = value;
}

bool AnimationController::GetBool(std::string_view name) const {
  return ReadParameter(bools_, name);
}

void AnimationController::SetIkPositionWeight(IkGoal goal, float weight) {
  GoalOf(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void AnimationController::SetIkRotationWeight(IkGoal goal, float weight) {
  GoalOf(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void AnimationController::SetIkPosition(IkGoal goal, glm::vec3 position) {
  GoalOf(goal).position = position;
}

void AnimationController::SetIkRotation(IkGoal goal, const glm::quat& rotation) {
  GoalOf(goal).rotation = rotation;
}

}  // namespace anim
