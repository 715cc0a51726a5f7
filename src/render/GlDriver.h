#pragma once

namespace render {

// Keeps every library loaded now (after a GL context exists: the GL driver and what it pulled
// in) in memory until the process ends. Closing the window would otherwise unload the driver
// while it still holds allocations, which leak checks at exit then report from code they can no
// longer name. Unloading it buys nothing at the end of a run.
void KeepGlDriverLoaded();

}  // namespace render
