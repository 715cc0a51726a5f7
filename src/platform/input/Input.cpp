/*
 * Collects key, pointer and named-control input as it is fed and publishes it once per frame. The
 * setters check their arguments and write only to the fed side; BeginFrame() copies that side to
 * the one the queries read. A value fed after BeginFrame() therefore stays hidden until the next
 * call.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace input {
namespace {

constexpr std::array<std::string_view, 27> kNamedKeys = {
    "Escape",   "Space", "Return",    "Tab",        "Backspace",   "Up",           "Down",
    "Left",     "Right", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
    "RightAlt", "F1",    "F2",        "F3",         "F4",          "F5",           "F6",
    "F7",       "F8",    "F9",        "F10",        "F11",         "F12"};

bool IsLetterOrDigit(std::string_view name) {
  if (name.size() != 1) return false;
  const char c = name.front();
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool Input::IsKnownKey(std::string_view name) {
  return IsLetterOrDigit(name) || std::ranges::find(kNamedKeys, name) != kNamedKeys.end();
}

const std::vector<std::string>& Input::KnownKeys() {
  static const std::vector<std::string> kKeys = [] {
    std::vector<std::string> keys;
    for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) keys.emplace_back(1, c);
    for (std::string_view named : kNamedKeys) keys.emplace_back(named);
    return keys;
  }();
  return kKeys;
}

bool Input::SetKey(std::string_view name, bool down) {
  // Checked first because FindOrAdd would insert an entry for whatever name it is given.
  if (!IsKnownKey(name)) return false;
  FindOrAdd(keys_, name).Feed(down);
  return true;
}

bool Input::SetPointer(glm::vec2 position, bool down) {
  // Tested before anything is stored, so a NaN or infinite position also drops the press or
  // release that came with it.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
  fedPointerPosition_ = position;
  pointer_.Feed(down);
  return true;
}

void Input::BeginFrame() {
  for (auto& [name, key] : keys_) key.Latch();
  controls_.Latch();
  pointer_.Latch();
  // Latched together with the press state, so readers see both change at once; of several
  // positions fed between frames, the last one wins.
  pointerPosition_ = fedPointerPosition_;
}

bool Input::KeyHeld(std::string_view name) const {
  const PressState* key = Key(name);
  return key && key->Held();
}

bool Input::KeyWentDown(std::string_view name) const {
  const PressState* key = Key(name);
  return key && key->WentDown();
}

bool Input::KeyWentUp(std::string_view name) const {
  const PressState* key = Key(name);
  return key && key->WentUp();
}

}  // namespace input
