/*
 * Composes one frame by running the scene, UI, HUD, feedback, controls and ads painters in a fixed
 * order over a shared letterbox. Draw fits the box first, since each later step measures by it,
 * and then goes either straight into the window or into a target that is presented afterwards. The
 * 2D painters all add to one ImGui layer, so the order of calls is the order of stacking.
 */
#include "render/FrameRenderer.h"

#include "render/AdsPainter.h"
#include "render/ControlsPainter.h"
#include "render/Feedback.h"
#include "render/HudPainter.h"

namespace render {

// The UI painter is built from the ImGui font and the picture store, so both members must stay
// declared before it.
FrameRenderer::FrameRenderer(FrameOutput output, const std::filesystem::path& font)
    : output_(output), imgui_(font), ui_(imgui_.Font(), pictures_) {}

void FrameRenderer::Draw(const engine::World& world, glm::ivec2 window, const FrameExtras& extras) {
  box_ = Letterbox::Fit(window);
  const bool intoWindow = output_ == FrameOutput::Window;
  if (intoWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else if (!target_.Begin(box_.size)) {
    // The frame is skipped whole; the HUD and feedback of the previous one stay readable.
    return;
  }
  // GL counts rows from the bottom of the framebuffer.
  const glm::ivec2 corner = intoWindow
                                ? glm::ivec2(box_.origin.x, window.y - box_.origin.y - box_.size.y)
                                : glm::ivec2(0);
  const std::vector<ui::Element> elements = ui::ElementsInDrawOrder(world);
  const std::optional<UiCover> cover = FindCover(elements, box_);
  if (cover) {
    // When a UI element covers the picture, the scene is hidden behind its colour instead of being
    // drawn.
    scene_.Hide(world, box_.size, cover->color);
  } else {
    scene_.Draw(world, box_.size, corner);
  }

  const glm::vec2 pointer = box_.ToPicture(extras.pointer);
  imgui_.Begin(box_.size, pointer, extras.pointerHeld, extras.seconds);
  ImDrawList& layer = *imgui_.Layer();
  // A pointer on the bars is passed as (-1, -1), off the canvas.
  const PointerOnCanvas onCanvas{
      box_.Contains(extras.pointer) ? box_.ToReference(pointer) : glm::vec2(-1.0f),
      extras.pointerHeld};
  ui_.Draw(world, elements, cover, box_, onCanvas, extras.focus, layer);
  PaintMinimaps(world, box_, layer);
  // Uses the view of the scene step above, so it has to follow it.
  weaponHud_ = PlanWeaponHud(world, scene_.View(), glm::vec2(box_.size));
  PaintWeaponHud(weaponHud_, box_, layer);
  feedback_ = PlanFeedback(world, scene_.View());
  // The marks sit on the first crosshair, or mid-picture when there is none.
  const glm::vec2 aim =
      weaponHud_.crosshairs.empty() ? glm::vec2(box_.size) * 0.5f : weaponHud_.crosshairs.front();
  PaintFeedback(feedback_, aim, box_, layer);
  PaintControls(extras.controls, box_, imgui_.Font(), layer);
  PaintAds(extras.ads, box_, imgui_.Font(), layer);
  if (intoWindow) {
    imgui_.End(box_.origin, window);
    ClearBars(window, corner);
  } else {
    imgui_.End(glm::ivec2(0), box_.size);
    target_.Present(box_, window);
  }
}

void FrameRenderer::ClearBars(glm::ivec2 window, glm::ivec2 corner) const {
  // The picture spans the window one way; the bars lie before and after it the other way.
  const int across = box_.size.x < window.x ? 0 : 1;
  if (box_.size[across] == window[across]) return;
  // For a 1600 x 1000 window the picture is 1600 x 900; with corner.y at 50 the bars span rows 0
  // to 50 and 950 to 1000.
  const int starts[] = {0, corner[across] + box_.size[across]};
  const int ends[] = {corner[across], window[across]};
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  for (int bar = 0; bar < 2; ++bar) {
    glm::ivec2 from(0);
    glm::ivec2 size = window;
    from[across] = starts[bar];
    size[across] = ends[bar] - starts[bar];
    glScissor(from.x, from.y, size.x, size.y);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Left on, the scissor would clip later clears to the last bar.
  glDisable(GL_SCISSOR_TEST);
}

Picture FrameRenderer::Read() const {
  return output_ == FrameOutput::Picture ? target_.Read() : Picture{};
}

}  // namespace render
