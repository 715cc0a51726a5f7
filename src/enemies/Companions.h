#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace game {

// Keeps an enemy behaviour whose companions on its object are missing quiet: one error line
// naming the object and what it lacks, then it stands idle instead of failing every frame.
class CompanionCheck {
 public:
  // Adds `name` to `missing` unless the companion is there.
  static void Note(std::string& missing, bool present, std::string_view name);

  // True while `missing` is empty; the first time it is not, logs it and stays false for good,
  // since a companion once gone does not come back to a stored handle.
  bool Ready(const engine::Behaviour& owner, const std::string& missing);

 private:
  bool reported_ = false;
};

}  // namespace game
