#pragma once

#include <string_view>

namespace engine {

// Programmer misuse (a duplicate registration, a lookup whose result was not checked): stops a
// debug build at once with the message, so the mistake is fixed where it is made; a release build
// writes the message to standard error (and to the handler, when one is set) and the caller
// carries on along its safe path. Bad data from outside (scene files, stored settings, scripts)
// is never reported this way: it gets an error line and a checkable result instead.
//
//   if (!ENGINE_CHECK(index < size, "a slot index past the end")) return;
//
// The expression is true when the condition held.
#define ENGINE_CHECK(condition, message) \
  ((condition) ? true : ::engine::detail::Misuse(#condition, message, __FILE__, __LINE__))

namespace detail {

// Reports one failed check; returns false so the check reads as a condition. Aborts in a debug
// build unless a handler is set.
bool Misuse(const char* condition, std::string_view message, const char* file, int line);

}  // namespace detail

// Where failed checks go besides standard error. With a handler set, a debug build does not
// abort either: tests set one to see a check fire. Returns the previous handler.
using MisuseHandler = void (*)(std::string_view message);
MisuseHandler SetMisuseHandler(MisuseHandler handler);

}  // namespace engine
