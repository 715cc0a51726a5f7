/*
 * Holds the GLSL text of the 3D pass as raw strings. The sky pair stands alone; SceneRenderer
 * links the lit vertex shader with the lit, halo and shadow fragment shaders, each of which reads
 * just the varyings it needs. Varyings and uniforms are matched by name, so a rename must reach
 * every stage and every Set call. The strings carry no #version line, which has to be put in front
 * before they compile.
 */
#include "render/SceneShaders.h"

namespace render {

// Depth equals w, so the sky lands exactly on the far plane: it passes GL_LEQUAL against the
// cleared depth of 1 and would vanish under GL_LESS. The direction stays unnormalised so that it
// interpolates linearly.
const char* const kSkyVertexShader = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec2 uArea[5];  // the screen above the horizon, a fan (see SkyArea)
out vec3 vDirection;
void main() {
  vec2 ndc = uArea[gl_VertexID];
  vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  vDirection = far.xyz / far.w - uEye;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The square root lifts the colour quickly off the horizon: at direction.y 0.25 it is already
// halfway to uZenith. The sun's disc fades in between about 4 and 2.6 degrees from uTowardsLight,
// which must be unit length.
const char* const kSkyFragmentShader = R"(
in vec3 vDirection;
uniform vec3 uSky;
uniform vec3 uZenith;
uniform vec3 uTowardsLight;
out vec4 fragColor;
void main() {
  vec3 direction = normalize(vDirection);
  vec3 colour = mix(uSky, uZenith, sqrt(clamp(direction.y, 0.0, 1.0)));
  float sun = max(dot(direction, uTowardsLight), 0.0);
  float glow = sun * sun;
  glow *= glow;
  glow *= glow;
  glow *= glow;  // the 16th power: a wide warm glow
  colour += vec3(1.0, 0.9, 0.7) * (glow * 0.2 + smoothstep(0.9975, 0.999, sun) * 0.7);
  fragColor = vec4(colour, 1.0);
}
)";

// Wave slopes are the derivatives of the summed sines, giving the normal (-dx, 1, -dz). Amplitudes
// add up to 0.31 m, which must stay below kWaveMargin in SceneRenderer.cpp or visible water gets
// culled. Phases use world position, so surfaces sharing uTime roll together.
const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uTowardsLight;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform float uFogDensity;
uniform float uGlow;
uniform int uWaves;
uniform int uFacets;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vFog;
flat out vec3 vShade;

// Two swells and a chop, in metres, from the world position on the surface: height in x, its
// slopes along world x and z in y and z.
const vec3 kAmplitude = vec3(0.16, 0.1, 0.05);
const vec2 kDirection[3] = vec2[3](vec2(0.16, 0.05), vec2(-0.07, 0.21), vec2(0.37, -0.29));
const vec3 kSpeed = vec3(1.1, 1.6, 2.7);
vec3 Wave(vec2 at) {
  vec3 wave = vec3(0.0);
  for (int i = 0; i < 3; ++i) {
    float phase = dot(at, kDirection[i]) + uTime * kSpeed[i];
    wave.x += kAmplitude[i] * sin(phase);
    wave.yz += kAmplitude[i] * cos(phase) * kDirection[i];
  }
  return wave;
}

float Hash(vec2 cell) {
  return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(uNormalMatrix * aNormal);
  float brighten = 1.0;
  if (uWaves == 1) {
    vec3 wave = Wave(world.xz);
    world.y += wave.x;
    normal = normalize(vec3(-wave.y, 1.0, -wave.z));
    brighten += wave.x * 1.2;
  }
  // Each triangle takes the light of one corner (the flat varying): facets, as low-poly shapes
  // are drawn. On wide ground each also gets its own slight tint.
  if (uFacets == 1) brighten *= 1.0 + (Hash(floor(world.xz * 0.5)) - 0.5) * 0.1;
  vec3 base = uColor.rgb * brighten;
  float diffuse = max(dot(normal, uTowardsLight), 0.0);
  vec3 ambient = mix(vec3(0.3, 0.28, 0.25), uZenith * 0.75 + 0.12, 0.5 + 0.5 * normal.y);
  vec3 lit = base * (ambient + vec3(1.0, 0.95, 0.86) * 0.68 * diffuse);
  vShade = mix(lit, base * 1.2 + vec3(0.12), uGlow);
  float d = length(uEye - world.xyz) * uFogDensity;
  vFog = 1.0 - exp(-d * d);
  vWorld = world.xyz;
  vNormal = normal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Along each axis, i averages a square wave over the footprint, 1 on even cells and -1 on odd
// ones. Equal signs give 0 (light), opposite signs 1 (dark); a wide footprint tends to 0.5, so the
// pattern settles near 0.9675.
const char* const kLitFragmentShader = R"(
in vec2 vUv;
in float vFog;
flat in vec3 vShade;
uniform float uAlpha;
uniform vec3 uSky;
uniform vec2 uTextureOffset;
out vec4 fragColor;

// The share of the pixel's footprint on dark cells of a checker of 8 cells a side of the texture
// square, the footprint box-filtered so far cells blend to grey instead of shimmering, and at
// least an eighth of a cell wide, which softens the cells' edges up close. Worked out, not
// sampled: a software renderer's texture filtering costs far more than this arithmetic.
float DarkCells(vec2 uv) {
  vec2 p = uv * 8.0;
  vec2 w = max(fwidth(p), vec2(0.125));
  vec2 i = 2.0 * (abs(fract((p - 0.5 * w) * 0.5) - 0.5) - abs(fract((p + 0.5 * w) * 0.5) - 0.5)) / w;
  return 0.5 - 0.5 * i.x * i.y;
}

void main() {
  // A hint of texture on flat colours, enough to show a scrolling offset: dark cells 6.5 % darker.
  float pattern = 1.0 - 0.065 * DarkCells(vUv + uTextureOffset);
  fragColor = vec4(mix(vShade * pattern, uSky, vFog), uAlpha);
}
)";

// Alpha scales the light added: with rim 0.5 it is 0.6 * 0.25 = 0.15 before fog. Fog lowers alpha
// instead of mixing in uSky, which additive blending would turn into extra brightness.
const char* const kHaloFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  float rim = 1.0 - abs(dot(normal, normalize(uEye - vWorld)));
  fragColor = vec4(uColor.rgb * 1.3 + 0.15, 0.6 * rim * rim * (1.0 - vFog));
}
)";

// Strength falls as 1 - r * r: 0.75 of uStrength halfway out, zero at the rim. The clamp keeps the
// square's corners, where r * r reaches 2, from going negative.
const char* const kShadowFragmentShader = R"(
in vec3 vWorld;
in vec2 vUv;
uniform vec3 uEye;
uniform float uFogDensity;
uniform float uStrength;
out vec4 fragColor;
void main() {
  vec2 across = vUv * 2.0 - 1.0;
  float edge = clamp(1.0 - dot(across, across), 0.0, 1.0);
  float d = length(uEye - vWorld) * uFogDensity;
  float fog = 1.0 - exp(-d * d);
  fragColor = vec4(0.02, 0.03, 0.05, uStrength * edge * (1.0 - fog));
}
)";

// Alpha runs from 0.35 of uColor.a at the silhouette to all of it face on; abs treats both sides
// of a surface alike.
const char* const kFlashFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  float facing = abs(dot(normalize(vNormal), normalize(uEye - vWorld)));
  fragColor = vec4(uColor.rgb, uColor.a * (0.35 + 0.65 * facing) * (1.0 - vFog));
}
)";

}  // namespace render
