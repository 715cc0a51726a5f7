// A scene file laid out as the screens lay out their fade: the registry carries the fields and
// methods that the scene data names.

#include <string>
#include <vector>

#include "menus/FadeScript.h"
#include "platform/data/SceneLibrary.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

// The button's target, Fader, stands later in the file than the button itself, so references must
// resolve after all objects are known. The panel starts clear, lets input through and has its
// image switched off.
const char* kScene = R"({
  "objects": [
    { "name": "Canvas", "children": [
        { "name": "Cover", "behaviours": [
            { "type": "Button", "fields": { "onClick": [
                { "target": "Fader", "type": "FadeScript", "method": "FadeIn" } ] } } ] },
        { "name": "FadePanel", "behaviours": [
            { "type": "CanvasGroup", "fields": { "alpha": 0, "blocksInput": false } },
            { "type": "Image", "enabled": false, "fields": { "color": [0, 0, 0] } } ] } ] },
    { "name": "Fader", "behaviours": [
        { "type": "FadeScript", "fields": { "fadeImg": "Canvas/FadePanel" } } ] }
  ]
})";

class FadeSceneTest : public engine::WorldTest {
 protected:
  FadeSceneTest() { engine::AddRegisteredTypes(registry); }
  // The static reference outlives each test's world, so it is cleared here and does not carry over
  // into the next test.
  ~FadeSceneTest() override { FadeScript::Static = {}; }

  // Returns null as soon as parsing reports a problem, so a caller may read the first problem
  // whenever it gets no library.
  std::unique_ptr<data::SceneLibrary> Load(const char* text, std::vector<std::string>& problems) {
    data::SceneFile file = data::ParseSceneFile("Fade", "Fade.json", text, registry, problems);
    if (!problems.empty()) return nullptr;
    std::vector<data::SceneFile> files;
    files.push_back(std::move(file));
    return std::make_unique<data::SceneLibrary>(std::vector<std::string>{"Fade"}, std::move(files));
  }
};

TEST_F(FadeSceneTest, AButtonBoundToFadeInCoversTheScreenThroughTheScenesPanel) {
  std::vector<std::string> problems;
  auto library = Load(kScene, problems);
  ASSERT_TRUE(library) << problems.front();
  world.SetSceneSource(library.get());
  world.LoadSceneNow("Fade");
  ASSERT_TRUE(FadeScript::Static);
  ui::CanvasGroup* panel = FadeScript::Static->fadeImg.Get();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Object().Name(), "FadePanel");
  // The image is still off after loading; the check at the end shows that FadeOut switches it on.
  EXPECT_FALSE(panel->Object().Get<ui::Image>()->Enabled());

  ASSERT_TRUE(world.Find("Canvas/Cover")->Get<ui::Button>()->Press());
  // Input is blocked only while the fade runs: half a second later the panel is fully opaque and
  // lets input through again.
  EXPECT_TRUE(panel->blocksInput);
  RunSeconds(0.5f);
  EXPECT_EQ(panel->alpha, 1.0f);
  EXPECT_FALSE(panel->blocksInput);

  // Called by name, as scene data would, so this fails if the method is not registered.
  world.CallMethod(*FadeScript::Static.Get(), "FadeOut");
  EXPECT_TRUE(panel->Object().Get<ui::Image>()->Enabled());
}

TEST_F(FadeSceneTest, AFadeWhosePanelIsNoCanvasGroupIsRefusedByTheLoader) {
  std::string scene = kScene;
  // 16 is the length of "Canvas/FadePanel". The new path does exist, but Cover carries a Button
  // and no CanvasGroup, so the refusal is about the type and not about a missing object.
  scene.replace(scene.find("Canvas/FadePanel"), 16, "Canvas/Cover");
  std::vector<std::string> problems;
  EXPECT_FALSE(Load(scene.c_str(), problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems.front().find("fadeImg"), std::string::npos) << problems.front();
}

}  // namespace
}  // namespace game
