#include "render/GlDriver.h"

#ifdef __EMSCRIPTEN__

namespace render {

// The web has no shared libraries: the browser holds the GL driver.
void KeepGlDriverLoaded() {}

}  // namespace render

#else

#include <dlfcn.h>
#include <link.h>

namespace render {

namespace {

int Pin(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
  // The main program has an empty name; RTLD_NOLOAD only takes a reference to what is there.
  if (info->dlpi_name && info->dlpi_name[0]) {
    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}

}  // namespace

void KeepGlDriverLoaded() {
  dl_iterate_phdr(Pin, nullptr);
}

}  // namespace render

#endif
