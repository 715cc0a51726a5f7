/*
 * Works out a texture offset from the world's time each frame and writes it to the renderer's
 * first material; other materials keep theirs.
 */
#include "effects/RepeatTexture.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(RepeatTexture);

void RepeatTexture::OnFirstFrame() {
  _renderer = Object().Get<graphics::Renderer>();
  if (!_renderer || _renderer->Materials().empty()) {
    GetWorld().LogError("RepeatTexture on '" + Object().Name() +
                        "' found no renderer with a material on its object");
  }
}

void RepeatTexture::OnFrame() {
  // Absolute and never wrapped: the texture's own wrap mode makes it repeat.
  offset = static_cast<float>(GetWorld().Time().time) * scrollSpeed;
  graphics::Renderer* renderer = _renderer.Get();
  // Checked again each frame, as the first frame only logs the lack and does not stop the
  // behaviour.
  if (!renderer || renderer->Materials().empty()) return;
  // At 10 s with a scrollSpeed of 0.5 the offset is 5.0.
  renderer->Materials().front().SetTextureOffset("_MainTex", {0.0f, offset});
}

}  // namespace game
