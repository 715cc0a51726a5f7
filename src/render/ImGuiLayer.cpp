/*
 * Runs ImGui without a platform back end. Begin writes the size, time and pointer into ImGuiIO,
 * callers then draw into the list Layer returns, and End turns that list into GL calls. When the
 * GL back end fails to start, valid_ stays false and frames still open and close, but nothing is
 * drawn.
 */
#include "render/ImGuiLayer.h"

#include <algorithm>
#include <system_error>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "render/GlApi.h"

namespace render {

namespace {

constexpr float kShortestFrame = 1.0f / 1000.0f;  // ImGui refuses a zero frame time

}  // namespace

ImGuiLayer::ImGuiLayer(const std::filesystem::path& fontFile) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of ImGui's own is kept between runs.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  std::error_code missing;
  if (std::filesystem::is_regular_file(fontFile, missing)) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    font_ = io.Fonts->AddFontFromFileTTF(fontFile.string().c_str(), kFontPixels, &config);
  }
  // Covers both an absent file and a font ImGui could not load.
  if (!font_) {
    note_ = "the font " + fontFile.string() + " could not be read; texts use ImGui's own font";
    ImFontConfig config;
    config.SizePixels = kFontPixels;
    font_ = io.Fonts->AddFontDefault(&config);
  }
  valid_ = ImGui_ImplOpenGL3_Init(kGlslVersion);
  if (!valid_) error_ = "Dear ImGui's OpenGL 3 back end did not start";
}

ImGuiLayer::~ImGuiLayer() {
  // The back end keeps its state in the ImGui context, so it has to go first.
  if (valid_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::Begin(glm::ivec2 size, glm::vec2 pointer, bool pointerHeld, float seconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize =
      ImVec2(static_cast<float>(std::max(size.x, 1)), static_cast<float>(std::max(size.y, 1)));
  io.DeltaTime = std::max(seconds, kShortestFrame);
  io.MousePos = ImVec2(pointer.x, pointer.y);
  io.MouseDown[0] = pointerHeld;
  if (valid_) ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

ImDrawList* ImGuiLayer::Layer() const {
  return ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::End(glm::ivec2 origin, glm::ivec2 framebuffer) {
  ImGui::Render();
  if (!valid_) return;
  // The picture's pixels, shifted to where the picture lies in the framebuffer.
  ImDrawData& data = *ImGui::GetDrawData();
  // The back end subtracts DisplayPos from each vertex: with origin (0, 60) it is (0, -60), so a
  // vertex at y = 0 lands 60 pixels down.
  data.DisplayPos = ImVec2(static_cast<float>(-origin.x), static_cast<float>(-origin.y));
  data.DisplaySize = ImVec2(static_cast<float>(framebuffer.x), static_cast<float>(framebuffer.y));
  ImGui_ImplOpenGL3_RenderDrawData(&data);
}

}  // namespace render
