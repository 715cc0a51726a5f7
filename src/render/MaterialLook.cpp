/*
 * Turns a material's keywords, numbers and queue into a MaterialLook. Blending is decided first,
 * because the blend factors, the alpha and the default queue all depend on it.
 */
#include "render/MaterialLook.h"

namespace render {

namespace {

constexpr float kFadeMode = 2.0f;

// One sign is enough: a material with no blend keyword still counts as transparent if its queue is
// 2501.
bool AsksForBlending(const graphics::Material& material) {
  return material.IsKeywordEnabled("_ALPHABLEND_ON") ||
         material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ||
         material.GetFloat("_Mode") >= kFadeMode ||
         material.RenderQueue() > MaterialLook::kLastOpaqueQueue;
}

// Materials store plain integers, so a number outside 0 to 10, such as 11, gives the fallback
// rather than an enum value with no name.
BlendFactor FactorOr(int stored, BlendFactor fallback) {
  const bool known = stored >= static_cast<int>(BlendFactor::Zero) &&
                     stored <= static_cast<int>(BlendFactor::OneMinusSourceAlpha);
  return known ? static_cast<BlendFactor>(stored) : fallback;
}

}  // namespace

MaterialLook LookOf(const graphics::Material& material) {
  MaterialLook look;
  look.color = material.Color();
  look.transparent = AsksForBlending(material);
  if (look.transparent) {
    const bool premultiplied = material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    const int source = material.GetInt("_SrcBlend");
    const int destination = material.GetInt("_DstBlend");
    // Both unset read 0: zero times everything would draw nothing, so that means "not chosen".
    if (source == 0 && destination == 0) {
      look.source = premultiplied ? BlendFactor::One : BlendFactor::SourceAlpha;
      look.destination = BlendFactor::OneMinusSourceAlpha;
    } else {
      // A single zero is a real choice: source 1 with destination 0 stays One and Zero.
      look.source = FactorOr(source, BlendFactor::SourceAlpha);
      look.destination = FactorOr(destination, BlendFactor::OneMinusSourceAlpha);
    }
  } else {
    look.color.a = 1.0f;
  }
  const int queue = material.RenderQueue();
  // A queue other than kShaderQueue is kept as it is, even when it disagrees with the blending: a
  // transparent material at 2000 stays at 2000.
  look.queue =
      queue != graphics::Material::kShaderQueue
          ? queue
          : (look.transparent ? MaterialLook::kTransparentQueue : MaterialLook::kOpaqueQueue);
  look.glow = material.IsKeywordEnabled("_EMISSION");
  look.textureOffset = material.TextureOffset("_MainTex");
  look.waves = material.Name() == MaterialLook::kSeaMaterial;
  return look;
}

}  // namespace render
