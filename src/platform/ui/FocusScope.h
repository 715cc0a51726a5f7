#pragma once

#include "platform/engine/Behaviour.h"

namespace ui {

// Marks a dialog that asks before anything else: while its object is active, the keyboard and
// controller focus (see ButtonFocus) stays among the buttons under it, even where buttons beside
// it could still be clicked. A popup that covers the screen needs none; its cover blocks already.
class FocusScope : public engine::Behaviour {};

}  // namespace ui
