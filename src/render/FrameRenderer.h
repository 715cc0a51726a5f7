#pragma once

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "ads/AdsLayout.h"
#include "render/Feedback.h"
#include "render/FrameTarget.h"
#include "render/ImGuiLayer.h"
#include "render/Letterbox.h"
#include "render/NamedPictures.h"
#include "render/OnScreenControls.h"
#include "render/SceneRenderer.h"
#include "render/UiPainter.h"
#include "render/WeaponHud.h"

namespace engine {
class World;
}

namespace render {

// What the front end adds to a frame besides the world.
struct FrameExtras {
  glm::vec2 pointer{-1.0f};  // window pixels, origin top left
  bool pointerHeld = false;
  float seconds = 1.0f / 60.0f;  // since the previous frame, for ImGui
  ControlsView controls;
  AdsView ads;
  FocusOnCanvas focus;
};

// Where a frame is drawn. Straight into the window's framebuffer is the cheaper: a software
// renderer pays for every pixel of a copy. A picture of its own, copied into the window after,
// stays readable until the next frame (screenshots) and need not fit the window it is shown in.
enum class FrameOutput { Window, Picture };

// One frame, bottom to top: the 3D scene, the UI canvases, the minimaps and the launchers' HUD, the
// on-screen controls, the ads. It is drawn as a 16:9 picture (see Letterbox) shown in the window
// with black bars. Needs a current GL context for its life.
class FrameRenderer {
 public:
  static constexpr const char* kDefaultFont =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit FrameRenderer(FrameOutput output = FrameOutput::Picture,
                         const std::filesystem::path& font = kDefaultFont);

  // False, with Error() saying why, when the driver cannot draw what the game needs.
  bool Valid() const { return scene_.Valid() && imgui_.Valid(); }
  std::string Error() const { return scene_.Error() + imgui_.Error(); }
  // Something the player should know but that does not stop the game (a missing font).
  const std::string& Note() const { return imgui_.Note(); }

  SceneLighting& Lighting() { return scene_.Lighting(); }

  // Draws the world for a window of `window` pixels into the window's framebuffer (the caller
  // swaps).
  void Draw(const engine::World& world, glm::ivec2 window, const FrameExtras& extras);
  const Letterbox& Box() const { return box_; }
  // The last frame's picture, without the bars; only FrameOutput::Picture keeps one.
  Picture Read() const;
  // What the last frame showed of the launchers' HUD.
  const WeaponHud& Weapons() const { return weaponHud_; }
  // What the last frame drew of the 3D scene, and through which view.
  const SceneRenderer& Scene() const { return scene_; }
  // What the last drawn frame showed of the blows dealt and taken.
  const Feedback& Blows() const { return feedback_; }

 private:
  // Drawn into the window: the bars, which the scene's clear coloured, go black. `corner` is
  // the picture's bottom left in the window, as GL counts.
  void ClearBars(glm::ivec2 window, glm::ivec2 corner) const;

  FrameOutput output_;
  SceneRenderer scene_;
  ImGuiLayer imgui_;
  NamedPictures pictures_;
  UiPainter ui_;
  FrameTarget target_;
  Letterbox box_;
  WeaponHud weaponHud_;
  Feedback feedback_;
};

}  // namespace render
