// Materials: per-renderer instances made from the scene's description, and their properties.

#include <string>
#include <vector>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

namespace graphics {
namespace {

// Checks that a renderer turns its material names into instances of its own, and how a single
// material stores, reports and copies its properties. Rendered sets the names on a new renderer
// before the tests first ask for its materials. Changes made through one renderer or one copied
// object are then looked for in the other, where they must not appear. The tests of the material
// alone need no scene object.
class MaterialTest : public engine::WorldTest {
 protected:
  MaterialTest() { engine::AddRegisteredTypes(registry); }

  MeshRenderer& Rendered(const std::string& name, std::vector<std::string> materials) {
    auto& renderer = world.CreateObject(name).Add<MeshRenderer>();
    renderer.materialNames = std::move(materials);
    return renderer;
  }
};

TEST_F(MaterialTest, EachRendererChangesOnlyItsOwnInstancesOfASharedMaterial) {
  MeshRenderer& a = Rendered("A", {"Metal", "Glass"});
  MeshRenderer& b = Rendered("B", {"Metal"});
  a.color = {1, 0, 0};
  ASSERT_EQ(a.Materials().size(), 2u);
  EXPECT_EQ(a.Materials()[1].Name(), "Glass");
  // The renderer's three-part color reaches its instance with an alpha of 1 added.
  EXPECT_EQ(a.Materials()[0].Color(), glm::vec4(1, 0, 0, 1));

  a.FirstMaterial()->EnableKeyword("_EMISSION");
  a.FirstMaterial()->SetInt("_ZWrite", 0);
  a.FirstMaterial()->SetAlpha(0.25f);
  EXPECT_TRUE(a.Materials()[0].IsKeywordEnabled("_EMISSION"));
  // The keyword belongs to the one instance, so Glass on the same renderer does not get it.
  EXPECT_FALSE(a.Materials()[1].IsKeywordEnabled("_EMISSION"));
  // B names the same Metal but keeps its keyword off and its alpha at 1, since it holds a separate
  // instance.
  EXPECT_FALSE(b.FirstMaterial()->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(b.FirstMaterial()->GetInt("_ZWrite"), 0);
  EXPECT_EQ(b.FirstMaterial()->Alpha(), 1.0f);
}

TEST_F(MaterialTest, ACopyOfATemplateGetsInstancesOfItsOwn) {
  engine::SceneObject& original = world.CreateTemplate("Crate");
  // Set before the copy is made, so the copy has to start with 0.5 and not with the default.
  original.Add<MeshRenderer>().Materials().front().SetFloat("_Glossiness", 0.5f);
  engine::SceneObject* copy = world.CreateCopy(original);
  ASSERT_TRUE(copy && copy->Get<MeshRenderer>());
  Material& copied = copy->Get<MeshRenderer>()->Materials().front();
  EXPECT_EQ(copied.GetFloat("_Glossiness"), 0.5f);
  copied.SetFloat("_Glossiness", 1.0f);
  // The template must keep its 0.5, or every later copy of it would start with the value changed
  // here.
  EXPECT_EQ(original.Get<MeshRenderer>()->Materials().front().GetFloat("_Glossiness"), 0.5f);
}

TEST_F(MaterialTest, PropertiesNeverSetReadZeroAndTheQueueIsTheShadersOwn) {
  // A material without a name or any set property can still be read: numbers and offsets come back
  // as zero, keywords as off.
  const Material material;
  EXPECT_EQ(material.GetFloat("_Mode"), 0.0f);
  EXPECT_EQ(material.GetInt("_SrcBlend"), 0);
  EXPECT_EQ(material.RenderQueue(), Material::kShaderQueue);
  EXPECT_EQ(material.TextureOffset("_MainTex"), glm::vec2(0.0f));
  EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, TheListenerHearsEveryChangeInOrderAndIsNotCopied) {
  Material material("Metal");
  std::vector<std::string> heard;
  // The change arrives as a view, so its text is stored as a string of its own. The lambda holds
  // heard by reference, so heard has to live as long as the listener is used.
  material.SetListener([&](std::string_view change) { heard.emplace_back(change); });
  material.SetFloat("_Mode", 2);
  material.SetInt("_SrcBlend", 5);
  material.EnableKeyword("_ALPHABLEND_ON");
  material.DisableKeyword("_ALPHATEST_ON");
  material.SetRenderQueue(3000);
  material.SetTextureOffset("_MainTex", {0, 0.5f});
  Material copy = material;
  // This change is missing from the six lines expected below: the copy took over the queue and the
  // texture offset but not the listener.
  copy.SetAlpha(0.5f);
  // Switching off a keyword that was never on is reported too, and each line names the kind of
  // change, the property and the new value.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"float _Mode 2", "int _SrcBlend 5",
                                      "keyword _ALPHABLEND_ON on", "keyword _ALPHATEST_ON off",
                                      "renderQueue 3000", "textureOffset _MainTex 0 0.5"}));
  EXPECT_EQ(copy.RenderQueue(), 3000);
  EXPECT_EQ(copy.TextureOffset("_MainTex"), glm::vec2(0, 0.5f));
}

TEST_F(MaterialTest, ARendererWithoutMaterialsSaysSoWhenItsFirstIsAskedFor) {
  auto& skinned = world.CreateObject("Hero").Add<SkinnedMeshRenderer>();
  // With no names there is nothing to make an instance from, so the caller gets null and one error
  // line that names the object.
  skinned.materialNames.clear();
  EXPECT_EQ(skinned.FirstMaterial(), nullptr);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"the renderer on 'Hero' has no material"});
}

}  // namespace
}  // namespace graphics
