#include "render/SceneShaders.h"

namespace render {

const char* const kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uZenith;
uniform vec3 uTowardsLight;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uEye);
  float up = clamp(direction.y, 0.0, 1.0);
  vec3 colour = mix(uSky, uZenith, pow(up, 0.55));
  float sun = max(dot(direction, uTowardsLight), 0.0);
  colour += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 0.8 + pow(sun, 24.0) * 0.18);
  fragColor = vec4(colour, 1.0);
}
)";

const char* const kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform int uWaves;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vCrest;

// Two swells and a chop, in metres, from the world position on the surface.
float Wave(vec2 at) {
  return 0.16 * sin(dot(at, vec2(0.16, 0.05)) + uTime * 1.1) +
         0.1 * sin(dot(at, vec2(-0.07, 0.21)) + uTime * 1.6) +
         0.05 * sin(dot(at, vec2(0.37, -0.29)) + uTime * 2.7);
}

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vCrest = 0.0;
  if (uWaves == 1) {
    float lift = Wave(world.xz);
    world.y += lift;
    vCrest = lift;
  }
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vCrest;
uniform vec4 uColor;
uniform vec3 uTowardsLight;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uZenith;
uniform float uFogDensity;
uniform float uGlow;
uniform int uHalo;
uniform int uFacets;
uniform vec2 uTextureOffset;
uniform sampler2D uPattern;
out vec4 fragColor;

float Fog(float distance) {
  float d = distance * uFogDensity;
  return 1.0 - exp(-d * d);
}

float Hash(vec2 cell) {
  return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

// A brightness per triangle of a 7 m grid laid over the surface.
float FacetShade(vec2 at) {
  vec2 scaled = at / 7.0;
  vec2 cell = floor(scaled);
  float upper = step(1.0, fract(scaled.x) + fract(scaled.y));
  return 1.0 + (Hash(cell * 2.0 + upper) - 0.5) * 0.12;
}

void main() {
  vec3 towardsEye = normalize(uEye - vWorld);
  float fog = Fog(length(uEye - vWorld));
  if (uHalo == 1) {
    vec3 rounded = normalize(vNormal);
    if (!gl_FrontFacing) rounded = -rounded;
    float rim = 1.0 - abs(dot(rounded, towardsEye));
    fragColor = vec4(uColor.rgb * 1.3 + 0.15, 0.6 * rim * rim * (1.0 - fog));
    return;
  }
  vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(normal, towardsEye) < 0.0) normal = -normal;
  // Half strength: a hint of texture on flat colours, enough to show a scrolling offset.
  float pattern = mix(1.0, texture(uPattern, vUv + uTextureOffset).r, 0.5);
  vec3 base = uColor.rgb * pattern;
  if (uFacets == 1) base *= FacetShade(vWorld.xz);
  base *= 1.0 + vCrest * 1.2;
  float diffuse = max(dot(normal, uTowardsLight), 0.0);
  vec3 ambient = mix(vec3(0.3, 0.28, 0.25), uZenith * 0.75 + 0.12, 0.5 + 0.5 * normal.y);
  vec3 lit = base * (ambient + vec3(1.0, 0.95, 0.86) * 0.68 * diffuse);
  vec3 glowing = base * 1.2 + vec3(0.12);
  vec3 shaded = mix(lit, glowing, uGlow);
  fragColor = vec4(mix(shaded, uSky, fog), uColor.a);
}
)";

const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vAcross;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vAcross = aPosition.xz * 0.2;  // the plane primitive reaches 5 each way
  gl_Position = uViewProjection * world;
}
)";

const char* const kShadowFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec2 vAcross;
uniform vec3 uEye;
uniform float uFogDensity;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float edge = clamp(1.0 - dot(vAcross, vAcross), 0.0, 1.0);
  float d = length(uEye - vWorld) * uFogDensity;
  float fog = 1.0 - exp(-d * d);
  fragColor = vec4(0.02, 0.03, 0.05, uStrength * edge * (1.0 - fog));
}
)";

const char* const kFlashFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vCrest;
uniform vec4 uColor;
uniform vec3 uEye;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
  vec3 towardsEye = normalize(uEye - vWorld);
  vec3 normal = normalize(vNormal);
  float facing = abs(dot(normal, towardsEye));
  float d = length(uEye - vWorld) * uFogDensity;
  float fog = 1.0 - exp(-d * d);
  fragColor = vec4(uColor.rgb, uColor.a * (0.35 + 0.65 * facing) * (1.0 - fog));
}
)";

}  // namespace render
