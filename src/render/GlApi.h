#pragma once

// The OpenGL 3.3 core functions, declared straight from the vendor-neutral GL library, which
// routes each call to the driver of the current context (GLX under a window, EGL offscreen).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
