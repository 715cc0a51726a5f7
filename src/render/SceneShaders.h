#pragma once

namespace render {

// GLSL 3.30 sources of the 3D pass.
//   sky     a full-screen triangle at the far plane: the gradient from the horizon colour up to
//           the zenith colour, a warm glow round the sun.
//   lit     primitives, lit per corner and flat across each triangle (the low-poly facets): sun
//           and sky light, the glow of emissive materials, fog towards the horizon colour, the
//           pattern texture moved by the texture offset. uFacets = 1 tints each facet of wide
//           ground slightly; uWaves = 1 lifts the vertices in rolling waves.
//   halo    with the lit vertex shader: the rim of light around a glowing primitive.
//   shadow  with the lit vertex shader: a soft dark disc on the ground, drawn on the plane
//           primitive; with uWaves = 1 it rides the waves of the sea it lies on.
//   flash   the weapons' bursts and trails: a colour added to (or laid over) what is behind,
//           softer towards its silhouette and fogged.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kHaloFragmentShader;
extern const char* const kShadowFragmentShader;
extern const char* const kFlashFragmentShader;

}  // namespace render
