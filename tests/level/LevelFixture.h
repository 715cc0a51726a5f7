#pragma once

// A level scene as the gameplay screen and the level set-up see it: the screen's panels and
// popups, the fade panel, the weapon HUD (two ground and two flight launchers), the hand targets,
// the air objects, the music, and an ad manager whose banner and interstitial write what they are
// asked to a list. The objects are made in the scene "Land" (loaded first, empty), so a reload
// can be seen; a scene change destroys every object the fixture made. The controller of the
// level set-up is made on demand, once the test has set the mode and the stored progress. The
// mode starts at 1.

#include <memory>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "arms/IKControl.h"
#include "arms/IKHandler.h"
#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "core/ProgressStore.h"
#include "enemies/JetSpawner.h"
#include "level/AirObjects.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"
#include "menus/FadeScript.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/input/Input.h"
#include "platform/kits/Kits.h"
#include "platform/minimap/Minimap.h"
#include "platform/settings/StoredSettings.h"
#include "platform/settings/TestFiles.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/WeaponController.h"

namespace game {

// What the ad manager passed on to its banner and interstitial, in order.
using AdLog = std::vector<std::string>;

class LoggedBanner : public ads_sdk::Banner {
 public:
  explicit LoggedBanner(AdLog& log) : log_(log) {}
  void SetEvents(Events) override {}
  void ClearEvents() override {}
  void Load(const ads_sdk::Request&) override {}
  void Show() override { log_.push_back("banner shown"); }
  void Hide() override { log_.push_back("banner hidden"); }
  void Destroy() override {}

 private:
  AdLog& log_;
};

class LoggedInterstitial : public ads_sdk::Interstitial {
 public:
  explicit LoggedInterstitial(AdLog& log) : log_(log) {}
  void SetEvents(Events) override {}
  void ClearEvents() override {}
  void Load(const ads_sdk::Request&) override {}
  bool IsLoaded() const override { return true; }
  void Show() override { log_.push_back("interstitial"); }
  void Destroy() override {}

 private:
  AdLog& log_;
};

// Public throughout, so the arrangements in tables of cases can reach the scene.
class LevelTest : public engine::WorldTest {
 public:
  static constexpr int kModes = 4;

  LevelTest() { BuildScreen(); }
  ~LevelTest() override {
    ProgressStore::UseStore(nullptr);
    ResetStatics();
  }

  static void ResetStatics() {
    GamePlayScript::Static = {};
    Game_Controller::Static = {};
    AirObjects::Static = {};
    WeaponsHandler::Static = {};
    IKHandler::Static = {};
    FadeScript::Static = {};
    MobAdsNetwork::instance = {};
  }

  static GameManager& Session() { return GameManager::Instance(); }
  int Stored(const char* key) { return store->GetInt(key); }
  void Store(const char* key, int value) { store->SetInt(key, value); }
  // The current-level key of modes 1 to 3.
  static const char* CurrentKey(int mode) {
    static const char* const kKeys[] = {"levelConditions", "levelConditionsM2",
                                        "levelConditionsM3"};
    return kKeys[mode - 1];
  }
  void StartLevel(int mode, int level) {
    Session().Mode = mode;
    if (mode >= 1 && mode <= 3) Store(CurrentKey(mode), level);
  }
  // Presses a key before the next frame and lets it go before the one after.
  void Press(const char* key) {
    input.SetKey(key, true);
    Frames(1);
    input.SetKey(key, false);
  }

  bool ClickedOnce() {
    const bool played = click.IsPlaying();
    click.Stop();
    return played;
  }
  AdLog TakeAds() { return std::exchange(ads, {}); }
  bool Saw(const std::string& line) const {
    return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
  }
  bool AudioPaused() { return audio::Audio::Of(world).Paused(); }
  float TimeScale() const { return world.Time().timeScale; }

  static bool Active(const engine::ObjectRef& object) { return object->ActiveSelf(); }
  std::vector<bool> PopupFlags() const {
    std::vector<bool> out;
    for (const auto& popup : popups) out.push_back(popup->ActiveSelf());
    return out;
  }
  static std::vector<bool> Only(size_t count, int index) {
    std::vector<bool> out(count, false);
    if (index >= 0) out[static_cast<size_t>(index)] = true;
    return out;
  }
  static std::vector<bool> ActiveFlags(const std::vector<engine::ObjectRef>& objects) {
    std::vector<bool> out;
    for (const auto& o : objects) out.push_back(o->ActiveSelf());
    return out;
  }
  // The crosshairs of the ground and the flight launchers: each pair must agree.
  struct Hud {
    bool ground;
    bool flight;
    friend bool operator==(const Hud&, const Hud&) = default;
  };
  Hud WeaponHud() const {
    EXPECT_EQ(groundGuns[0]->ShowCrosshair, groundGuns[1]->ShowCrosshair);
    EXPECT_EQ(flightGuns[0]->ShowCrosshair, flightGuns[1]->ShowCrosshair);
    return {groundGuns[0]->ShowCrosshair, flightGuns[0]->ShowCrosshair};
  }
  void SetWeaponHud(Hud hud) {
    for (auto* gun : groundGuns) gun->ShowCrosshair = hud.ground;
    for (auto* gun : flightGuns) gun->ShowCrosshair = hud.flight;
  }

  engine::ObjectRef MakeObject(const std::string& name, bool active = true,
                               engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.SetActive(active);
    return object;
  }
  std::vector<engine::ObjectRef> MakeObjects(const std::string& prefix, int count, bool active) {
    std::vector<engine::ObjectRef> out;
    for (int i = 1; i <= count; ++i) out.push_back(MakeObject(prefix + std::to_string(i), active));
    return out;
  }
  engine::ObjectRef MakeCanvas(const std::string& name, bool enabled) {
    engine::ObjectRef object = MakeObject(name);
    object->Add<ui::Canvas>().SetEnabled(enabled);
    return object;
  }

  // First frame (the story panel), then OK: play runs. OK in the water level starts its hero's
  // assembly, through the level set-up, made here if the test has not.
  void Play() {
    if (!Game_Controller::Static) MakeController();
    Frames(1);
    screen.BtnOk();
  }

  // --- The level set-up ------------------------------------------------------------------------
  // Six level groups (each with a jet spawner) and markers, the hero under a parent of its own
  // with its IK and flight weapons; the controller is created last, with its fields set, as a
  // scene load would.
  Game_Controller& MakeController() {
    for (int i = 1; i <= 6; ++i) {
      engine::ObjectRef group = MakeObject("Level" + std::to_string(i), false);
      group->Add<JetSpawner>().Enabled = false;  // as the air scene holds them until flight
      levelGroups.push_back(group);
      engine::ObjectRef marker = MakeObject("Marker" + std::to_string(i), true, markerParent.Get());
      marker->GetTransform().SetLocalPosition({float(i), 0.5f, -float(i)});
      marker->GetTransform().SetLocalEulerAngles({0.0f, 10.0f * float(i), 0.0f});
      markers.push_back(marker);
    }
    engine::SceneObject& object = world.CreateObject("GameController");
    object.SetActive(false);
    auto& made = object.Add<Game_Controller>();
    made.LPlay = levelGroups;
    made.LevelPositions = markers;
    made.AirHeroObjects = airHeroObjects;
    made.Player = player;
    made.StartAnimation = startAnimation;
    made.city = city;
    made.flyButton = flyButton;
    object.SetActive(true);
    return made;
  }

  test::ScratchDir scratch;
  std::unique_ptr<settings::StoredSettings> store =
      settings::StoredSettings::Open(scratch.Path() / "settings.sqlite",
                                     [this](std::string_view line) { errors.emplace_back(line); });
  device::Device device{world.GetTranscript()};
  input::Input input;
  std::vector<std::string> transcript;
  AdLog ads;
  // Before any object: they are made in the scene "Land".
  bool prepared_ = Prepare();

  audio::AudioSource& music = world.CreateObject("AudioSource").Add<audio::AudioSource>();
  audio::AudioSource& click = world.CreateObject("ClickSound").Add<audio::AudioSource>();
  std::vector<engine::ObjectRef> popups = MakeObjects("Popup", 6, false);
  engine::ObjectRef canvas = MakeCanvas("PopupCanvas", false);
  engine::ObjectRef zeroAlphaImage = MakeObject("ZeroAlphaImage", false);
  engine::ObjectRef loading = MakeObject("Loading", false);
  engine::ObjectRef storyPopup = MakeObject("Story", false);
  engine::ObjectRef map = MakeObject("Map");
  engine::ObjectRef pauseButton = MakeObject("PauseButton");
  engine::ObjectRef health = MakeObject("Health");
  engine::ObjectRef controls = MakeCanvas("Controls", true);
  engine::ObjectRef loadingAd = MakeObject("LoadingAd", false);
  engine::ObjectRef fadePanel = MakeObject("FadePanel");
  std::vector<weapons::GroundLauncher*> groundGuns;
  std::vector<weapons::FlightLauncher*> flightGuns;
  std::vector<engine::ObjectRef> rightHands = MakeObjects("RightIk", 2, true);
  std::vector<engine::ObjectRef> leftHands = MakeObjects("LeftIk", 2, true);
  std::vector<engine::ObjectRef> airObjectList = MakeObjects("AirObject", 2, false);
  engine::ObjectRef joystick = MakeObject("Joystick");
  AirObjects* airObjects = nullptr;

  // The level set-up's scene data.
  std::vector<engine::ObjectRef> levelGroups;
  engine::ObjectRef markerParent = MakeObject("Markers");
  std::vector<engine::ObjectRef> markers;
  std::vector<engine::ObjectRef> airHeroObjects = MakeObjects("AirHeroObject", 2, false);
  engine::ObjectRef playerParent = MakeObject("PlayerRig");
  engine::ObjectRef player = MakeObject("Player", true, playerParent.Get());
  engine::ObjectRef startAnimation = MakeObject("StartAnimation", false);
  engine::ObjectRef city = MakeObject("City");
  engine::ObjectRef flyButton = MakeObject("FlyButton");

  GamePlayScript& screen = world.CreateObject("GamePlay").Add<GamePlayScript>();

 private:
  bool Prepare() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
    for (const char* scene : {"0_MainMenu", "Land", "Air", "Water"}) {
      scenes.Add(scene, [](engine::World&) {});
    }
    world.LoadSceneNow("Land");
    Take();
    world.GetTranscript().SetSink([this](std::string_view kind, std::string_view text) {
      transcript.push_back(std::string(kind) + " " + std::string(text));
    });
    ProgressStore::UseStore(store.get());
    device.SetReachability(device::Reachability::ReachableViaLocalAreaNetwork);
    world.Provide(&device);
    world.Provide(&input);
    world.AddSystem(engine::World::Phase::FrameBegin, [this] { input.BeginFrame(); });
    GameManager::ResetInstanceForTests();
    GameManager::Instance().Mode = 1;  // the scene is "Land"
    ResetStatics();
    return true;
  }

  void BuildScreen() {
    click.clip = "click";
    map->Add<minimap::Minimap>();
    auto& fadeImg = fadePanel->Add<ui::CanvasGroup>();
    world.CreateObject("Fade").Add<FadeScript>().fadeImg = &fadeImg;

    auto& manager = world.CreateObject("AdManager").Add<MobAdsNetwork>();
    manager.initialized = true;
    manager.PackageName = "game.test";
    manager.bannerView = std::make_shared<LoggedBanner>(ads);
    manager.interstitial = std::make_shared<LoggedInterstitial>(ads);

    auto& hud = world.CreateObject("WeaponsHandler").Add<WeaponsHandler>();
    for (const char* name : {"Gun1", "Gun2"}) {
      auto& gun = world.CreateObject(name).Add<weapons::GroundLauncher>();
      groundGuns.push_back(&gun);
      hud.weapons.emplace_back(&gun);
    }
    auto& flight = player->Add<weapons::FlightWeaponController>();
    for (const char* name : {"Rocket1", "Rocket2"}) {
      auto& gun = world.CreateObject(name, player.Get()).Add<weapons::FlightLauncher>();
      flightGuns.push_back(&gun);
      hud.weaponsP.emplace_back(&gun);
      flight.WeaponLists.emplace_back(&gun);
    }
    player->Add<IKControl>();

    auto& hands = world.CreateObject("IKHandler").Add<IKHandler>();
    hands.RightIks = rightHands;
    hands.LeftIks = leftHands;
    airObjects = &world.CreateObject("AirObjects").Add<AirObjects>();
    airObjects->objects = airObjectList;
    airObjects->joystick = joystick;

    screen.popups = popups;
    screen.canvas = canvas;
    screen.ZeroAlphaImage = zeroAlphaImage;
    screen.loading = loading;
    screen.storyPopup = storyPopup;
    screen.map = map;
    screen.pause = pauseButton;
    screen.health = health;
    screen.controllsCanvas = controls;
    screen.loadingAd = loadingAd;
    screen.click = &click;
  }
};

}  // namespace game
