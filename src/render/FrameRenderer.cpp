#include "render/FrameRenderer.h"

#include "render/AdsPainter.h"
#include "render/ControlsPainter.h"
#include "render/HudPainter.h"

namespace render {

FrameRenderer::FrameRenderer(const std::filesystem::path& font)
    : imgui_(font), ui_(imgui_.Font(), pictures_) {}

void FrameRenderer::Draw(const engine::World& world, glm::ivec2 window, const FrameExtras& extras) {
  box_ = Letterbox::Fit(window);
  if (!target_.Begin(box_.size)) return;
  scene_.Draw(world, box_.size);

  const glm::vec2 pointer = box_.ToPicture(extras.pointer);
  imgui_.Begin(box_.size, pointer, extras.pointerHeld, extras.seconds);
  ImDrawList& layer = *imgui_.Layer();
  const PointerOnCanvas onCanvas{
      box_.Contains(extras.pointer) ? box_.ToReference(pointer) : glm::vec2(-1.0f),
      extras.pointerHeld};
  ui_.Draw(world, box_, onCanvas, extras.focus, layer);
  PaintMinimaps(world, box_, layer);
  weaponHud_ = PlanWeaponHud(world, scene_.View(), glm::vec2(box_.size));
  PaintWeaponHud(weaponHud_, box_, layer);
  PaintControls(extras.controls, box_, imgui_.Font(), layer);
  PaintAds(extras.ads, box_, imgui_.Font(), layer);
  glViewport(0, 0, box_.size.x, box_.size.y);
  imgui_.End();

  target_.Present(box_, window);
}

}  // namespace render
