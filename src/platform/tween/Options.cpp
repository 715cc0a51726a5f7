/*
 * Checks a tween's options against its kind and words the first problem found as a message.
 */
#include "platform/tween/Options.h"

#include <cmath>

namespace tween {

namespace {

// An option not given passes, so leaving out an axis is no error.
bool Finite(const std::optional<float>& value) {
  return !value || std::isfinite(*value);
}

}  // namespace

std::string_view NameOf(Kind kind) {
  switch (kind) {
    case Kind::Move:
      return "move-to";
    case Kind::Rotate:
      return "rotate-to";
    case Kind::Scale:
      return "scale-to";
    case Kind::Fade:
      return "fade-to";
  }
  return "tween";
}

std::string Problem(Kind kind, const Options& options) {
  if (kind == Kind::Fade && !options.alpha) return "it needs an \"alpha\" to fade to";
  if (kind != Kind::Fade && !options.x && !options.y && !options.z) {
    return "it needs at least one of \"x\", \"y\" and \"z\"";
  }
  if (!Finite(options.x) || !Finite(options.y) || !Finite(options.z) || !Finite(options.alpha)) {
    return "a target value is not a finite number";
  }
  // Written as a negated >= because comparisons with NaN are false: NaN is refused here, and
  // infinity by isfinite.
  if (!(options.time >= 0.0f) || !std::isfinite(options.time)) {
    return "\"time\" must be 0 or more seconds";
  }
  // Zero is refused too, since the time is worked out as distance over speed.
  if (options.speed && (!(*options.speed > 0.0f) || !std::isfinite(*options.speed))) {
    return "\"speed\" must be above 0";
  }
  if (!(options.delay >= 0.0f) || !std::isfinite(options.delay)) {
    return "\"delay\" must be 0 or more seconds";
  }
  return {};
}

}  // namespace tween
