#pragma once

namespace game {

// The banner visibility the game last asked for, so a banner that finishes loading later can be
// put into that state.
enum class BannerStatus { Show = 0, Hide = 1 };

}  // namespace game
