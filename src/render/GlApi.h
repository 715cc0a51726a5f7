#pragma once

#ifdef __EMSCRIPTEN__
// On the web: OpenGL ES 3.0, which the browser runs as WebGL 2.
#include <GLES3/gl3.h>
#else
// The OpenGL 3.3 core functions, declared straight from the vendor-neutral GL library, which
// routes each call to the driver of the current context (GLX under a window, EGL offscreen).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace render {

// The shading language of the context the window asks for, as a shader's first line.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
#endif

// What every shader of the renderer starts with: OpenGL ES has no default float precision in
// fragment shaders, and desktop GLSL takes the lines and ignores them.
inline constexpr const char* kGlslPrelude = "\nprecision highp float;\nprecision highp int;\n";

}  // namespace render
