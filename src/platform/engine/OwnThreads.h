#pragma once

namespace engine {

// Whether the game may start threads of its own. The web build may not: threads there need
// shared memory, which a page served by a plain static file server is not granted. What would
// run on a thread runs on the frame loop instead.
#ifdef __EMSCRIPTEN__
inline constexpr bool kOwnThreads = false;
#else
inline constexpr bool kOwnThreads = true;
#endif

}  // namespace engine
