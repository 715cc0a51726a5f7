#pragma once

// A world for the menu screens: the UI, audio and animation kits, the device (online), the
// engine's input fed once a frame, a fresh stored-settings file behind the progress store, the
// scenes the screens load (empty), and builders for the objects a screen expects. A scene change
// destroys every object the fixture made: a test touches none of them after one.

#include <memory>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "core/GameManager.h"
#include "core/ProgressStore.h"
#include "menus/FadeScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/input/Input.h"
#include "platform/kits/Kits.h"
#include "platform/settings/StoredSettings.h"
#include "platform/settings/TestFiles.h"
#include "platform/ui/Image.h"

namespace game {

class MenuTest : public engine::WorldTest {
 protected:
  MenuTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
    for (const char* scene : {"0_MainMenu", "1_ModeSelection", "2_LevelSelection", "Land", "Air",
                              "Water", "4_GamePlay"}) {
      scenes.Add(scene, [](engine::World&) {});
    }
    world.GetTranscript().SetSink([this](std::string_view kind, std::string_view text) {
      transcript.push_back(std::string(kind) + " " + std::string(text));
    });
    store = settings::StoredSettings::Open(
        scratch.Path() / "settings.sqlite",
        [this](std::string_view line) { errors.emplace_back(line); });
    ProgressStore::UseStore(store.get());
    device.SetReachability(device::Reachability::ReachableViaLocalAreaNetwork);
    world.Provide(&device);
    world.Provide(&input);
    world.AddSystem(engine::World::Phase::FrameBegin, [this] { input.BeginFrame(); });
    GameManager::ResetInstanceForTests();
    MobAdsNetwork::instance = {};
    FadeScript::Static = {};
  }
  ~MenuTest() override {
    ProgressStore::UseStore(nullptr);
    FadeScript::Static = {};
  }

  void HoldBack(bool held) { input.SetKey("Escape", held); }
  int Stored(const char* key) { return store->GetInt(key); }
  void Store(const char* key, int value) { store->SetInt(key, value); }
  bool Saw(const std::string& line) const {
    return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
  }

  audio::AudioSource& MakeSound(const std::string& name) {
    auto& source = world.CreateObject(name).Add<audio::AudioSource>();
    source.clip = name;
    return source;
  }
  engine::ObjectRef MakeObject(const std::string& name, bool active = true) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetActive(active);
    return object;
  }
  std::vector<engine::ObjectRef> MakeObjects(const std::string& prefix, int count, bool active) {
    std::vector<engine::ObjectRef> out;
    for (int i = 1; i <= count; ++i) out.push_back(MakeObject(prefix + std::to_string(i), active));
    return out;
  }
  // An object with an image filled to `fill`.
  engine::ObjectRef MakeBar(const std::string& name, float fill = 0.0f) {
    engine::SceneObject& object = world.CreateObject(name);
    object.Add<ui::Image>().SetFillAmount(fill);
    return object;
  }
  static float FillOf(const engine::ObjectRef& bar) { return bar->Get<ui::Image>()->FillAmount(); }
  static bool Active(const engine::ObjectRef& object) { return object->ActiveSelf(); }
  static std::vector<bool> ActiveFlags(const std::vector<engine::ObjectRef>& objects) {
    std::vector<bool> out;
    for (const auto& o : objects) out.push_back(o->ActiveSelf());
    return out;
  }

  test::ScratchDir scratch;
  std::unique_ptr<settings::StoredSettings> store;
  device::Device device{world.GetTranscript()};
  input::Input input;
  std::vector<std::string> transcript;
  audio::AudioSource& click = MakeSound("ClickSound");
};

}  // namespace game
