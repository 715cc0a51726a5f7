/*
 * Reads text as a double through ReadNumber, then refuses what lies outside the wanted range.
 */
#include "app/NumberText.h"

#include <cmath>
#include <limits>

namespace app {

std::optional<float> ReadFloat(std::string_view text) {
  const auto value = ReadNumber<double>(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  if (std::abs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<double> ReadSeconds(std::string_view text) {
  const auto value = ReadNumber<double>(text);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!value || !(*value >= 0.0 && *value <= kLongestSeconds)) return std::nullopt;
  return value;
}

}  // namespace app
