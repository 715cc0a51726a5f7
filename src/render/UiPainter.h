#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/ui/DrawList.h"
#include "platform/ui/RectLayout.h"
#include "render/Letterbox.h"
#include "render/NamedPictures.h"

struct ImFont;
struct ImDrawList;

namespace engine {
class World;
}
namespace ui {
class Button;
}

namespace render {

// Where the player's pointer is on the UI canvas, for the buttons' looks.
struct PointerOnCanvas {
  glm::vec2 reference{-1.0f};  // reference units; outside the canvas when off the picture
  bool held = false;
};

// The button the keyboard or controller focus is on (see ui::ButtonFocus); transient, for one
// frame's drawing.
struct FocusOnCanvas {
  const ui::Button* button = nullptr;
  bool held = false;  // it looks pressed, as under a held pointer
};

// The last UI element whose image hides the whole picture: opaque, square-cornered, filled, not
// a spinner. Nothing drawn before it shows, the 3D scene included; its image is a clear to its
// colour.
struct UiCover {
  size_t element = 0;  // in ui::ElementsInDrawOrder
  glm::vec3 color{0.0f};
};
std::optional<UiCover> FindCover(const std::vector<ui::Element>& elements, const Letterbox& box);

// Draws what the UI kit lays out (ui::ElementsInDrawOrder) over the picture, in its order:
//   Image      its colour over the left part of its rect that its fill amount gives, its corners
//              rounded; a modal panel's dim over everything drawn before it; a spinner's dots
//   RawImage   its texture (a stand-in picture for the name, see NamedPictures) tinted by its
//              colour; no texture: the tint alone
//   Text       set into its rect by ui::LayOutText (wrapped, shrunk when it must be) and scaled to
//              the picture, each line aligned in the rect, the lines centred vertically, and cut
//              off at the rect
//   Button     drawn by its image, raised on a shadow; lighter with a bright rim under the
//              pointer, darker and sunk (no shadow) while pressed there, greyed when not
//              interactable; the focused one (see FocusOnCanvas) ringed, with the looks of the
//              pointer
// Every alpha is multiplied by the canvas groups' alpha above it. An object with an animation
// controller pops (grows and hops, with its children) for a moment when it enters a state.
class UiPainter {
 public:
  UiPainter(ImFont* font, NamedPictures& pictures) : font_(font), pictures_(pictures) {}

  // `elements` as ui::ElementsInDrawOrder gives them; with a cover, from the cover on, its image
  // left to the caller.
  void Draw(const engine::World& world, const std::vector<ui::Element>& elements,
            const std::optional<UiCover>& cover, const Letterbox& box,
            const PointerOnCanvas& pointer, const FocusOnCanvas& focus, ImDrawList& list);

 private:
  ImFont* font_;
  NamedPictures& pictures_;
};

// A rect of the reference canvas in picture pixels: top left, then bottom right.
struct PictureRect {
  glm::vec2 topLeft{0.0f};
  glm::vec2 bottomRight{0.0f};
};
PictureRect ToPicture(const Letterbox& box, const ui::Rect& rect);

}  // namespace render
