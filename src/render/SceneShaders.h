#pragma once

namespace render {

// GLSL 3.30 sources of the 3D pass.
//   sky     a full-screen triangle at the far plane: the gradient from the horizon colour up to
//           the zenith colour, a warm glow round the sun.
//   lit     primitives, flat shaded (each facet one normal, taken from the screen-space slope of
//           its position): sun and sky light, the pattern texture moved by the texture offset,
//           the glow of emissive materials, and fog towards the horizon colour. uFacets = 1
//           breaks a flat surface into facets of slightly varying colour; uWaves = 1 lifts its
//           vertices in rolling waves. With uHalo = 1 it draws the rim of light around a glowing
//           primitive instead.
//   shadow  a soft dark disc on the ground, drawn on the plane primitive.
//   flash   the weapons' bursts and trails: a colour added to (or laid over) what is behind,
//           softer towards its silhouette and fogged.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kFlashFragmentShader;

}  // namespace render
