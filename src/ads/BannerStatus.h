#pragma once

#include "platform/engine/Describe.h"

namespace game {

// The banner visibility the game last asked for, so a banner that finishes loading later can be
// put into that state.
enum class BannerStatus { Show = 0, Hide = 1 };
ENGINE_ENUM_NAMES(BannerStatus, "Show", "Hide");

}  // namespace game
