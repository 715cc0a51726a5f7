#include "render/SceneShaders.h"

namespace render {

const char* const kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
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
uniform vec4 uColor;
uniform vec3 uTowardsLight;
uniform vec3 uEye;
uniform vec3 uSky;
uniform float uFogDensity;
uniform float uGlow;
uniform int uHalo;
uniform vec2 uTextureOffset;
uniform sampler2D uPattern;
out vec4 fragColor;

float Fog(float distance) {
  float d = distance * uFogDensity;
  return 1.0 - exp(-d * d);
}

void main() {
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;
  vec3 towardsEye = normalize(uEye - vWorld);
  float fog = Fog(length(uEye - vWorld));
  if (uHalo == 1) {
    float rim = 1.0 - abs(dot(normal, towardsEye));
    fragColor = vec4(uColor.rgb * 1.3 + 0.15, 0.6 * rim * rim * (1.0 - fog));
    return;
  }
  float pattern = texture(uPattern, vUv + uTextureOffset).r;
  vec3 base = uColor.rgb * pattern;
  float diffuse = max(dot(normal, uTowardsLight), 0.0);
  vec3 lit = base * (0.4 + 0.6 * diffuse);
  vec3 glowing = base * 1.2 + vec3(0.12);
  vec3 shaded = mix(lit, glowing, uGlow);
  fragColor = vec4(mix(shaded, uSky, fog), uColor.a);
}
)";

const char* const kLinesVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aBrightness;
uniform mat4 uViewProjection;
out vec3 vWorld;
out float vBrightness;
void main() {
  vWorld = aPosition;
  vBrightness = aBrightness;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kLinesFragmentShader = R"(#version 330 core
in vec3 vWorld;
in float vBrightness;
uniform vec3 uEye;
uniform vec3 uLineColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
  float d = length(uEye - vWorld) * uFogDensity;
  float fog = 1.0 - exp(-d * d);
  fragColor = vec4(uLineColor, vBrightness * 0.5 * (1.0 - fog));
}
)";

}  // namespace render
