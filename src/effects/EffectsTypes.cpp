/*
 * Tells the scene-file registry which effect behaviours exist, under which text names, and which
 * of their fields and methods can be reached by name. Each name is tied to its member by a
 * pointer, so the text stays the same when a C++ member is renamed. Rotation and UpdateRotation
 * have nothing to set and are registered by name alone.
 */
#include "effects/EffectsTypes.h"

#include "effects/BoatRotator.h"
#include "effects/DestroyObject.h"
#include "effects/DisableObject.h"
#include "effects/EmissionM.h"
#include "effects/EmissionSM.h"
#include "effects/FadeMaterialEffect.h"
#include "effects/FloatEffect.h"
#include "effects/LoopRotate.h"
#include "effects/RepeatTexture.h"
#include "effects/Rotation.h"
#include "effects/UpdateRotation.h"

namespace game {

namespace {

// Both glow behaviours inherit the same three fields from GlowBlink and differ only in the kind of
// renderer `skin` refers to, which is passed as text.
template <class T>
void AddGlow(engine::TypeRegistry& registry, std::string name, std::string renderer) {
  registry.Add<T>(std::move(name))
      .Field("firstDelay", &T::firstDelay)
      .Field("secondDelay", &T::secondDelay)
      .Field("skin", &T::skin, std::move(renderer));
}

}  // namespace

void RegisterEffectsTypes(engine::TypeRegistry& registry) {
  // The names stand in the order of the enumerators' values: "xMove" is 0, "yMove" 1 and "zMove"
  // 2. A new enumerator must keep the two in step.
  registry.Add<FloatEffect>("FloatEffect")
      .Field("movement", &FloatEffect::movement, {"xMove", "yMove", "zMove"})
      .Field("time", &FloatEffect::time);
  registry.Add<LoopRotate>("LoopRotate")
      .Field("movement", &LoopRotate::movement, {"normal", "medium", "hard", "xRotate"});
  registry.Add<Rotation>("Rotation");
  registry.Add<BoatRotator>("BoatRotator").Field("speed", &BoatRotator::speed);

  AddGlow<EmissionM>(registry, "EmissionM", "MeshRenderer");
  AddGlow<EmissionSM>(registry, "EmissionSM", "SkinnedMeshRenderer");
  // "VisibleObject" and "SetMaterialOpaque" are also the names the behaviour uses for its own
  // delayed calls, so they must match the strings there.
  registry.Add<FadeMaterialEffect>("FadeMaterialEffect")
      .Method("SetMatTransparent", &FadeMaterialEffect::SetMatTransparent)
      .Method("SetMaterialOpaque", &FadeMaterialEffect::SetMaterialOpaque)
      .Method("VisibleObject", &FadeMaterialEffect::VisibleObject);
  registry.Add<RepeatTexture>("RepeatTexture")
      .Field("scrollSpeed", &RepeatTexture::scrollSpeed)
      .Field("offset", &RepeatTexture::offset)
      .Field("_renderer", &RepeatTexture::_renderer, "Renderer");

  registry.Add<DestroyObject>("DestroyObject").Field("time", &DestroyObject::time);
  registry.Add<DisableObject>("DisableObject").Field("time", &DisableObject::time);
  registry.Add<UpdateRotation>("UpdateRotation");
}

}  // namespace game
