#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/ObjectRef.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Loop.h"

namespace tween {

// The four things a tween can change on an object.
enum class Kind {
  Move,    // position
  Rotate,  // rotation, as Euler angles in degrees, never wrapped: 720 is two turns
  Scale,   // local scale
  Fade,    // the alpha of the colours of the object's materials
};

// "move-to", "rotate-to", "scale-to", "fade-to": for messages.
std::string_view NameOf(Kind kind);

// One tween, in typed form. Code defaults in one place:
struct Options {
  std::optional<float> x, y, z;  // target per axis; an axis not given keeps its starting value
  std::optional<float> alpha;    // fade-to's target alpha
  float time = 1.0f;             // s of scaled game time for the whole way
  std::optional<float> speed;    // units, degrees or alpha per second; when given, the time is
                                 // the distance over it, worked out when the tween starts
  float delay = 0.0f;            // s of scaled game time before it starts
  bool local = false;            // move and rotate in the parent's space instead of the world's
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
  std::string onComplete;  // bound method called by name when a tween that does not
                           // loop ends, on every behaviour of `onCompleteTarget` binding it
  engine::ObjectRef onCompleteTarget;  // none: the tweened object
  bool includeChildren = false;        // fade-to: the renderers of descendants too
};

// What is wrong with these options for that kind, or an empty string.
std::string Problem(Kind kind, const Options& options);

}  // namespace tween
