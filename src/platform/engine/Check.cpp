/*
 * Reports a failed check on standard error, then passes it to the single process-wide handler or,
 * without one, aborts unless NDEBUG is defined.
 */
#include "platform/engine/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
MisuseHandler handler = nullptr;
}

MisuseHandler SetMisuseHandler(MisuseHandler next) {
  const MisuseHandler previous = handler;
  handler = next;
  return previous;
}

namespace detail {

bool Misuse(const char* condition, std::string_view message, const char* file, int line) {
  std::string text(message);
  text.append(" (").append(condition).append(" failed at ").append(file).append(":");
  text.append(std::to_string(line)).append(")");
  // Printed first, so the message is out before a handler runs or the process aborts.
  std::fprintf(stderr, "misuse: %s\n", text.c_str());
  if (handler) {
    handler(text);
    return false;
  }
#ifndef NDEBUG
  std::abort();
#else
  return false;
#endif
}

}  // namespace detail

}  // namespace engine
