// The material effects: the glow blink, the fade-in of FadeMaterialEffect and the texture scroll.

#include <string>
#include <vector>

#include "effects/EffectsFixture.h"
#include "effects/EmissionM.h"
#include "effects/EmissionSM.h"
#include "effects/FadeMaterialEffect.h"
#include "effects/RepeatTexture.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

namespace game {
namespace {

using engine::SceneObject;
using graphics::Material;

class MaterialEffectsTest : public EffectsTest {
 protected:
  // An object with a mesh renderer carrying `materials`, inactive until the test adds its effect.
  SceneObject& Rendered(const std::string& name, std::vector<std::string> materials = {"Default"}) {
    SceneObject& object = world.CreateObject(name);
    object.Add<graphics::MeshRenderer>().materialNames = std::move(materials);
    return object;
  }
  // Asks for the base Renderer, so it serves plain and skinned mesh renderers alike. It returns a
  // reference to the renderer's own material, so a reading shows what an effect has written since.
  static Material& First(SceneObject& object) {
    return object.Get<graphics::Renderer>()->Materials().front();
  }
  static bool Glowing(SceneObject& object) { return First(object).IsKeywordEnabled("_EMISSION"); }
};

TEST_F(MaterialEffectsTest, TheGlowIsOnForOneSecondAndOffForOneRepeatingAndStopsWithTime) {
  SceneObject& lamp = Rendered("Lamp", {"Bulb", "Metal"});
  lamp.Add<EmissionM>();
  EXPECT_TRUE(Glowing(lamp));  // on as soon as it is enabled
  EXPECT_FALSE(lamp.Get<graphics::Renderer>()->Materials()[1].IsKeywordEnabled("_EMISSION"));
  // The second counts from enabling, not from the first frame: still on after frame 59, off at
  // frame 60, on again at frame 120. That is one frame earlier than a helper that starts counting
  // on its first frame.
  Frames(59);
  EXPECT_TRUE(Glowing(lamp));
  Frames(1);
  EXPECT_FALSE(Glowing(lamp));
  Frames(59);
  EXPECT_FALSE(Glowing(lamp));
  Frames(1);
  EXPECT_TRUE(Glowing(lamp));
  RunSeconds(1.0f);
  EXPECT_FALSE(Glowing(lamp));

  // Time stops at 3 s, just as an off half begins. The five seconds add nothing to it, so a whole
  // second of game time is still needed before the glow returns.
  world.SetTimeScale(0.0f);
  RunSeconds(5.0f);
  EXPECT_FALSE(Glowing(lamp));
  world.SetTimeScale(1.0f);
  RunSeconds(1.0f);
  EXPECT_TRUE(Glowing(lamp));
}

TEST_F(MaterialEffectsTest, EmissionMKeepsItsStateWhileInactiveAndRestartsGlowingOnReactivation) {
  SceneObject& lamp = Rendered("Lamp");
  EmissionM& glow = lamp.Add<EmissionM>();
  // On until 0.5 s, then off until 2.5 s, so the reading at 1 s falls in the off half. The five
  // inactive seconds outlast what remains of it: a blink still running would have switched the
  // glow on again.
  glow.firstDelay = 0.5f;
  glow.secondDelay = 2.0f;
  RunSeconds(1.0f);  // in the off half
  lamp.SetActive(false);
  RunSeconds(5.0f);
  EXPECT_FALSE(Glowing(lamp));
  lamp.SetActive(true);
  EXPECT_TRUE(Glowing(lamp));
  // 0.6 s is just past firstDelay, which shows that reactivation began a full on half instead of
  // resuming the off one.
  RunSeconds(0.6f);
  EXPECT_FALSE(Glowing(lamp));
}

TEST_F(MaterialEffectsTest, EmissionSMStartsOnItsFirstFrameOnTheSkinnedRenderer) {
  SceneObject& hero = world.CreateObject("Hero");
  hero.Add<graphics::SkinnedMeshRenderer>();
  hero.Add<EmissionSM>();
  // Unlike EmissionM, this one does not light up on being added; the glow waits for the first
  // frame.
  EXPECT_FALSE(Glowing(hero));
  Frames(1);
  EXPECT_TRUE(Glowing(hero));
  RunSeconds(1.0f);
  EXPECT_FALSE(Glowing(hero));
}

TEST_F(MaterialEffectsTest, AGlowWithoutItsKindOfRendererSaysSoAndBlinksNothing) {
  SceneObject& hero = world.CreateObject("Hero");
  hero.Add<graphics::SkinnedMeshRenderer>();
  hero.Add<EmissionM>();  // wants a plain mesh renderer
  RunSeconds(1.0f);
  EXPECT_FALSE(Glowing(hero));
  // Comparing the whole list also shows that the message came once, not on each of the 60 frames.
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{"EmissionM on 'Hero' found no mesh renderer on its object"});
}

// What each switch writes, in order, on one material.
const std::vector<std::string> kTransparent{"float _Mode 2",
                                            "int _SrcBlend 5",
                                            "int _DstBlend 10",
                                            "int _ZWrite 0",
                                            "keyword _ALPHATEST_ON off",
                                            "keyword _ALPHABLEND_ON on",
                                            "keyword _ALPHAPREMULTIPLY_ON off",
                                            "renderQueue 3000"};
// There is no _Mode line here, unlike in the transparent switch. The queue of -1 reads back as
// Material::kShaderQueue.
const std::vector<std::string> kOpaque{"int _SrcBlend 1",
                                       "int _DstBlend 0",
                                       "int _ZWrite 1",
                                       "keyword _ALPHATEST_ON off",
                                       "keyword _ALPHABLEND_ON off",
                                       "keyword _ALPHAPREMULTIPLY_ON off",
                                       "renderQueue -1"};

// Expects all the lines for `a` and then all those for `b`, so an effect that alternated between
// the materials line by line would fail.
std::vector<std::string> Twice(const std::vector<std::string>& lines, const char* a,
                               const char* b) {
  std::vector<std::string> out;
  for (const char* material : {a, b}) {
    for (const std::string& line : lines) out.push_back(std::string(material) + ": " + line);
  }
  return out;
}

TEST_F(MaterialEffectsTest, FadeInSwitchesEveryMaterialInRowOrderAndTakesOneAndAHalfSeconds) {
  SceneObject& ghost = Rendered("Ghost", {"Body", "Eyes"});
  ghost.SetActive(false);
  std::vector<std::string> written;
  // The listeners must be in place before the object is activated: enabling the effect writes the
  // whole transparent switch at once, before any frame runs.
  for (Material& material : ghost.Get<graphics::Renderer>()->Materials()) {
    material.SetListener([&written, name = material.Name()](std::string_view change) {
      // Changes starting with "alpha" are left out, so `written` holds only the switches and can
      // be checked for being empty while the fade runs.
      if (change.rfind("alpha", 0) != 0) written.push_back(name + ": " + std::string(change));
    });
  }
  ghost.Add<FadeMaterialEffect>();
  ghost.SetActive(true);
  EXPECT_EQ(written, Twice(kTransparent, "Body", "Eyes"));
  written.clear();

  // Alpha is at 0 by 0.05 s, stays there until 0.5 s, then climbs to 1 over one second: about 0.5
  // at 1 s. The opaque switch comes at 1.5 s, between the readings at 1.45 s and 1.55 s.
  RunSeconds(0.05f);
  EXPECT_EQ(First(ghost).Alpha(), 0.0f);
  RunSeconds(0.45f);  // 0.5 s: the fade back in starts
  EXPECT_EQ(First(ghost).Alpha(), 0.0f);
  RunSeconds(0.5f);
  // The tolerance covers one frame of the fade, 1/60 or about 0.017.
  EXPECT_NEAR(First(ghost).Alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(written.empty());
  RunSeconds(0.45f);
  EXPECT_TRUE(written.empty());
  RunSeconds(0.1f);  // 1.55 s
  EXPECT_EQ(written, Twice(kOpaque, "Body", "Eyes"));
  EXPECT_EQ(First(ghost).Alpha(), 1.0f);
  EXPECT_EQ(First(ghost).RenderQueue(), Material::kShaderQueue);
  EXPECT_EQ(First(ghost).GetFloat("_Mode"), 2.0f);  // the opaque switch leaves the mode
}

class FadeRestart : public MaterialEffectsTest, public ::testing::WithParamInterface<float> {};

// Before the fade back in (its delayed call pending) and during it (the opaque switch pending).
TEST_P(FadeRestart, EnablingItMidSequenceStartsItOverFromTheBeginning) {
  SceneObject& ghost = Rendered("Ghost");
  ghost.Add<FadeMaterialEffect>();
  RunSeconds(GetParam());
  ghost.SetActive(false);
  ghost.SetActive(true);
  RunSeconds(0.45f);
  // For the 0.3 s case, a leftover delayed call would start the fade 0.2 s after the restart and
  // have alpha near 0.25 by now.
  EXPECT_EQ(First(ghost).Alpha(), 0.0f);
  RunSeconds(0.55f);
  EXPECT_NEAR(First(ghost).Alpha(), 0.5f, 0.02f);
  RunSeconds(0.45f);
  // For the 0.7 s case, the first run's opaque switch was due 0.8 s after the restart. Still
  // reading 3000 at 1.45 s shows that it was cancelled.
  EXPECT_EQ(First(ghost).RenderQueue(), 3000);
  RunSeconds(0.1f);
  EXPECT_EQ(First(ghost).Alpha(), 1.0f);
  EXPECT_EQ(First(ghost).RenderQueue(), Material::kShaderQueue);
}

INSTANTIATE_TEST_SUITE_P(Moments, FadeRestart, ::testing::Values(0.3f, 0.7f));

TEST_F(MaterialEffectsTest, TheFadeInStandsStillAtTimeScaleZero) {
  SceneObject& ghost = Rendered("Ghost");
  ghost.Add<FadeMaterialEffect>();
  // 0.1 s into the fade back in, so the held alpha lies between its two ends and any movement
  // would show.
  RunSeconds(0.6f);
  world.SetTimeScale(0.0f);
  const float held = First(ghost).Alpha();
  RunSeconds(5.0f);
  EXPECT_EQ(First(ghost).Alpha(), held);
  EXPECT_EQ(First(ghost).RenderQueue(), 3000);
  world.SetTimeScale(1.0f);
  // Brings game time to 1.6 s, past the switch at 1.5 s.
  RunSeconds(1.0f);
  EXPECT_EQ(First(ghost).RenderQueue(), Material::kShaderQueue);
}

TEST_F(MaterialEffectsTest, TheTextureScrollIsGameTimeTimesSpeedAndNeverWrapped) {
  SceneObject& road = Rendered("Road", {"Asphalt", "Paint"});
  RepeatTexture& scroll = road.Add<RepeatTexture>();
  scroll.scrollSpeed = 0.75f;
  SceneObject& still = Rendered("Still");
  still.Add<RepeatTexture>();
  RunSeconds(2.0f);
  // Close to 2 s x 0.75 = 1.5, where a wrapped offset would read 0.5. It is computed from the
  // world's clock because summed frame times need not come to exactly 2.
  const float expected = static_cast<float>(world.Time().time) * 0.75f;
  EXPECT_FLOAT_EQ(scroll.offset, expected);
  EXPECT_GT(scroll.offset, 1.0f);
  EXPECT_EQ(First(road).TextureOffset("_MainTex"), glm::vec2(0.0f, expected));
  // Only the first material scrolls, and only along y.
  EXPECT_EQ(road.Get<graphics::Renderer>()->Materials()[1].TextureOffset("_MainTex"),
            glm::vec2(0.0f));
  // Without a speed set, the texture stays where it is.
  EXPECT_EQ(First(still).TextureOffset("_MainTex"), glm::vec2(0.0f));

  world.SetTimeScale(0.0f);
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(scroll.offset, expected);
}

}  // namespace
}  // namespace game
