#pragma once

#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

struct ImFont;
struct ImDrawList;

namespace render {

// Dear ImGui set up for drawing the game's UI into the picture: one context, one font baked
// large and scaled to each text's size, and the OpenGL 3 back end. The pointer is fed here by
// hand each frame (in picture pixels) so injected and real mouse events look alike to it.
// Needs a current GL context for its life; one per process.
class ImGuiLayer {
 public:
  static constexpr float kFontPixels = 48.0f;  // baked size; texts scale from it

  // `fontFile` is a TrueType font; without it the built-in font is used and Note() says so.
  explicit ImGuiLayer(const std::filesystem::path& fontFile);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // False, with Error() saying why, when the GL back end could not start.
  bool Valid() const { return valid_; }
  const std::string& Error() const { return error_; }
  // Empty, or what went wrong with the font.
  const std::string& Note() const { return note_; }

  ImFont* Font() const { return font_; }

  // Starts a frame of `size` picture pixels, `seconds` after the previous one.
  void Begin(glm::ivec2 size, glm::vec2 pointer, bool pointerHeld, float seconds);
  // Everything drawn between Begin and End, in order, over the picture.
  ImDrawList* Layer() const;
  // Draws the frame into the framebuffer bound now, of `framebuffer` pixels, the picture's top
  // left `origin` pixels from the framebuffer's top left.
  void End(glm::ivec2 origin, glm::ivec2 framebuffer);

 private:
  bool valid_ = false;
  std::string error_;
  std::string note_;
  ImFont* font_ = nullptr;
};

}  // namespace render
