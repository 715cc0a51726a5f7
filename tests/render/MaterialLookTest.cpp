// What the renderer reads from a material: blending, queue, glow and texture offset.

#include <gtest/gtest.h>

#include <functional>

#include "render/MaterialLook.h"

namespace render {
namespace {

// Checks how LookOf turns a material's keywords, numbers, queue, texture offset and name into the
// settings used to draw it. Each table row changes a fresh material through its set function, and
// one shared test compares the resulting look with the row's expectations. Glow, texture offset
// and waves have tests of their own below, since they don't depend on blending.
struct LookCase {
  const char* name;
  std::function<void(graphics::Material&)> set;
  bool transparent;
  BlendFactor source;
  BlendFactor destination;
  int queue;
};

// GoogleTest finds this by argument lookup and prints the case's name when a test fails, instead
// of the struct's raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
  *os << c.name;
}

// The settings a material fade makes (the standard shader's fade mode).
void FadeMode(graphics::Material& m) {
  m.SetFloat("_Mode", 2.0f);
  // The FadeMode row expects 5 to be read as SourceAlpha and 10 as OneMinusSourceAlpha.
  m.SetInt("_SrcBlend", 5);
  m.SetInt("_DstBlend", 10);
  m.SetInt("_ZWrite", 0);
  m.EnableKeyword("_ALPHABLEND_ON");
  m.SetRenderQueue(3000);
}

class Looks : public ::testing::TestWithParam<LookCase> {};

TEST_P(Looks, FollowWhatTheMaterialAsksFor) {
  // Alpha starts at a half, so a look that keeps it (0.5) can be told from one that forces it to
  // 1.
  graphics::Material material("M", {0.2f, 0.4f, 0.6f, 0.5f});
  GetParam().set(material);
  const MaterialLook look = LookOf(material);
  EXPECT_EQ(look.transparent, GetParam().transparent);
  EXPECT_EQ(look.queue, GetParam().queue);
  // Factors are compared for transparent looks only; the One and Zero in the opaque rows are not
  // checked.
  if (look.transparent) {
    EXPECT_EQ(look.source, GetParam().source);
    EXPECT_EQ(look.destination, GetParam().destination);
    EXPECT_FLOAT_EQ(look.color.a, 0.5f);
  } else {
    EXPECT_FLOAT_EQ(look.color.a, 1.0f) << "an opaque material ignores its alpha";
  }
  EXPECT_FLOAT_EQ(look.color.g, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Looks,
    ::testing::Values(
        LookCase{"Untouched", [](graphics::Material&) {}, false, BlendFactor::One,
                 BlendFactor::Zero, 2000},
        LookCase{"FadeMode", FadeMode, true, BlendFactor::SourceAlpha,
                 BlendFactor::OneMinusSourceAlpha, 3000},
        LookCase{"BackToOpaqueAfterAFade",
                 [](graphics::Material& m) {
                   // Fading first means that each setting has something to undo; a leftover
                   // keyword or queue would keep the look transparent.
                   FadeMode(m);
                   m.SetInt("_SrcBlend", 1);
                   m.SetInt("_DstBlend", 0);
                   m.SetInt("_ZWrite", 1);
                   m.DisableKeyword("_ALPHABLEND_ON");
                   m.SetFloat("_Mode", 0.0f);
                   // Setting kShaderQueue drops the 3000 set by the fade, and the look's queue is
                   // 2000 again.
                   m.SetRenderQueue(graphics::Material::kShaderQueue);
                 },
                 false, BlendFactor::One, BlendFactor::Zero, 2000},
        LookCase{"TransparentQueueAlone", [](graphics::Material& m) { m.SetRenderQueue(3100); },
                 true, BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha, 3100},
        LookCase{"AlphaTestQueueStaysOpaque", [](graphics::Material& m) { m.SetRenderQueue(2450); },
                 false, BlendFactor::One, BlendFactor::Zero, 2450},
        LookCase{"Premultiplied",
                 [](graphics::Material& m) { m.EnableKeyword("_ALPHAPREMULTIPLY_ON"); }, true,
                 BlendFactor::One, BlendFactor::OneMinusSourceAlpha, 3000},
        LookCase{"AdditiveByFactors",
                 [](graphics::Material& m) {
                   // No queue is set here, yet 3000 is expected: blending alone moves the material
                   // to the transparent queue.
                   m.EnableKeyword("_ALPHABLEND_ON");
                   m.SetInt("_SrcBlend", 5);
                   m.SetInt("_DstBlend", 1);
                 },
                 true, BlendFactor::SourceAlpha, BlendFactor::One, 3000},
        LookCase{"UnknownFactorFallsBack",
                 [](graphics::Material& m) {
                   m.EnableKeyword("_ALPHABLEND_ON");
                   // No blend factor is known for 99, so the source is expected to fall back to
                   // SourceAlpha.
                   m.SetInt("_SrcBlend", 99);
                   m.SetInt("_DstBlend", 10);
                 },
                 true, BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha, 3000}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MaterialLook, ReadsTheGlowKeywordAndTheMainTextureOffset) {
  graphics::Material material;
  EXPECT_FALSE(LookOf(material).glow);
  material.EnableKeyword("_EMISSION");
  material.SetTextureOffset("_MainTex", {0.0f, 2.5f});
  // A second offset under another texture name shows that only the one for _MainTex is read.
  material.SetTextureOffset("_DetailTex", {9.0f, 9.0f});
  const MaterialLook look = LookOf(material);
  EXPECT_TRUE(look.glow);
  EXPECT_FLOAT_EQ(look.textureOffset.x, 0.0f);
  EXPECT_FLOAT_EQ(look.textureOffset.y, 2.5f);
}

TEST(MaterialLook, OnlyTheSeaMaterialRollsInWaves) {
  EXPECT_TRUE(LookOf(graphics::Material("Sea")).waves);
  EXPECT_FALSE(LookOf(graphics::Material("Default")).waves);
  // Seabed begins with Sea, so matching on the start of the name would fail here.
  EXPECT_FALSE(LookOf(graphics::Material("Seabed")).waves);
}

}  // namespace
}  // namespace render
