#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/Material.h"

namespace render {

// Blend factors by the numbers materials store in "_SrcBlend" and "_DstBlend".
enum class BlendFactor {
  Zero = 0,
  One = 1,
  DestinationColor = 2,
  SourceColor = 3,
  OneMinusDestinationColor = 4,
  SourceAlpha = 5,
  OneMinusSourceColor = 6,
  DestinationAlpha = 7,
  OneMinusDestinationAlpha = 8,
  SourceAlphaSaturate = 9,
  OneMinusSourceAlpha = 10,
};

// What the renderer reads from one material instance, worked out again every frame so a fade or
// a blink shows at once.
//   transparent  the material asks for blending: the "_ALPHABLEND_ON" or "_ALPHAPREMULTIPLY_ON"
//                keyword, a "_Mode" of 2 (fade) or 3 (transparent), or a render queue past 2500.
//                An opaque material draws at full alpha whatever its colour's alpha says.
//   blend        for a transparent material: "_SrcBlend"/"_DstBlend" when set, else source alpha
//                over (premultiplied: one over).
//   queue        the material's render queue; the shader's choice is 2000 opaque, 3000 transparent
//   glow         the "_EMISSION" keyword
//   offset       the texture offset of "_MainTex"
//   waves        a material named "Sea": its surface rolls in waves
struct MaterialLook {
  static constexpr const char* kSeaMaterial = "Sea";
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kTransparentQueue = 3000;
  static constexpr int kLastOpaqueQueue = 2500;

  glm::vec4 color{1.0f};
  bool transparent = false;
  BlendFactor source = BlendFactor::One;
  BlendFactor destination = BlendFactor::Zero;
  int queue = kOpaqueQueue;
  bool glow = false;
  glm::vec2 textureOffset{0.0f};
  bool waves = false;
};

MaterialLook LookOf(const graphics::Material& material);

}  // namespace render
