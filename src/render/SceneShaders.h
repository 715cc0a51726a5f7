#pragma once

namespace render {

// GLSL 3.30 sources of the 3D pass.
//   lit     primitives: a directional light over an ambient floor, the pattern texture moved by
//           the texture offset, the glow of emissive materials, and fog towards the sky colour.
//           With uHalo = 1 it draws the rim of light around a glowing primitive instead.
//   lines   the ground grid, fogged the same way.
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kLinesVertexShader;
extern const char* const kLinesFragmentShader;

}  // namespace render
