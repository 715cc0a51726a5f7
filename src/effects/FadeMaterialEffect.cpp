/*
 * Runs a fade-in as a chain of tweens and delayed calls. OnEnabled makes the materials blend,
 * fades them out and schedules VisibleObject, which fades them back in and schedules
 * SetMaterialOpaque. The delayed calls go by method name, so the strings must match the registered
 * methods. The two blend switches can also be called on their own, and each looks the renderer up
 * afresh.
 */
#include "effects/FadeMaterialEffect.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/graphics/Renderer.h"
#include "platform/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(FadeMaterialEffect);

namespace {

// The standard lit shader's render modes and the transparent queue.
constexpr float kFadeMode = 2.0f;
constexpr int kBlendOne = 1;
constexpr int kBlendZero = 0;
constexpr int kBlendSourceAlpha = 5;
constexpr int kBlendOneMinusSourceAlpha = 10;
constexpr int kTransparentQueue = 3000;

}  // namespace

// Logs an error and returns null when there is no renderer, so callers need only stop.
graphics::Renderer* FadeMaterialEffect::OwnRenderer() {
  graphics::Renderer* renderer = Object().Get<graphics::Renderer>();
  if (!renderer) {
    GetWorld().LogError("FadeMaterialEffect on '" + Object().Name() +
                        "' found no renderer on its object");
  }
  return renderer;
}

void FadeMaterialEffect::OnEnabled() {
  // A new enabling starts the sequence afresh: what the last one left pending must not act on it.
  // Its running fade gives way to the new one by itself.
  CancelCalls("VisibleObject");
  CancelCalls("SetMaterialOpaque");
  if (!OwnRenderer()) return;
  // The blend must be on before the fade: with the opaque factors one and zero, alpha would not
  // show.
  SetMatTransparent();
  tween::Tweens::Of(GetWorld()).FadeTo(Object(), 0.0f, 0.05f);
  // The fade out ends at 0.05 s, so the object stays invisible until this call at 0.5 s.
  CallAfter("VisibleObject", 0.5f);
}

void FadeMaterialEffect::VisibleObject() {
  tween::Tweens::Of(GetWorld()).FadeTo(Object(), 1.0f, 1.0f);
  // The delay equals the fade's length, so the materials turn opaque just as alpha reaches 1: 0.5
  // s + 1 s = 1.5 s after the enabling.
  CallAfter("SetMaterialOpaque", 1.0f);
}

void FadeMaterialEffect::SetMatTransparent() {
  graphics::Renderer* renderer = OwnRenderer();
  if (!renderer) return;
  for (graphics::Material& material : renderer->Materials()) {
    material.SetFloat("_Mode", kFadeMode);
    material.SetInt("_SrcBlend", kBlendSourceAlpha);
    // Source alpha with one minus source alpha mixes by opacity: at alpha 0.25 the pixel is a
    // quarter material and three quarters background.
    material.SetInt("_DstBlend", kBlendOneMinusSourceAlpha);
    // With depth writes off, the faded surface does not hide what is drawn after it behind it.
    material.SetInt("_ZWrite", 0);
    material.DisableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetRenderQueue(kTransparentQueue);
  }
}

void FadeMaterialEffect::SetMaterialOpaque() {
  graphics::Renderer* renderer = OwnRenderer();
  if (!renderer) return;
  for (graphics::Material& material : renderer->Materials()) {
    material.SetInt("_SrcBlend", kBlendOne);
    material.SetInt("_DstBlend", kBlendZero);
    material.SetInt("_ZWrite", 1);
    material.DisableKeyword("_ALPHATEST_ON");
    material.DisableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetRenderQueue(graphics::Material::kShaderQueue);
  }
}

}  // namespace game
