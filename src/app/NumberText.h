#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace app {

// The longest stretch of time a flag or a script line may ask for, in seconds (about 116 days):
// at the highest frame rate its frame count still fits comfortably in a 64-bit counter.
inline constexpr double kLongestSeconds = 1e7;

// The whole of `text` as a number of type T (no spaces, no trailing characters); nullopt
// otherwise, or when it does not fit T.
template <class T>
std::optional<T> ReadNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A finite number that fits a float (the engine's axes, method arguments).
std::optional<float> ReadFloat(std::string_view text);
// A span of time: 0 to kLongestSeconds.
std::optional<double> ReadSeconds(std::string_view text);

}  // namespace app
