#pragma once

#include <algorithm>

#include <imgui.h>
#include <glm/vec3.hpp>

namespace render {

// A colour with its alpha, each 0..1 (clamped), as ImGui's packed colour.
inline ImU32 Packed(glm::vec3 color, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
             std::clamp(color.b, 0.0f, 1.0f), std::clamp(alpha, 0.0f, 1.0f)));
}

}  // namespace render
