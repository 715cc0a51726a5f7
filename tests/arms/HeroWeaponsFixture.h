#pragma once

// A world with the weapons kit, both input devices latched at the start of each frame, and a
// session state reset for each test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/kits/Kits.h"
#include "platform/weapons/GroundProjectile.h"
#include "platform/weapons/Launcher.h"

namespace game {

class HeroWeaponsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  HeroWeaponsTest() {
    GameManager::ResetInstanceForTests();
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
    world.Provide(&input);
    world.Provide(&joystick);
    world.AddSystem(engine::World::Phase::FrameBegin, [this] {
      input.BeginFrame();
      joystick.BeginFrame();
    });
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    shot.Add<weapons::GroundProjectile>();
  }
  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  // A launcher that can fire a thousand shots without reloading.
  template <class L>
  L& Launcher(std::string name, engine::SceneObject* parent = nullptr) {
    auto& launcher = world.CreateObject(std::move(name), parent).Add<L>();
    launcher.Missile = engine::TemplateRef(&shot);
    launcher.Ammo = launcher.AmmoMax = 1000;
    return launcher;
  }
  static int Fired(const weapons::Launcher& launcher) { return launcher.AmmoMax - launcher.Ammo; }

  engine::TypeRegistry registry;
  std::vector<std::string> errors;
  input::Input input;
  input::Joystick joystick;
  engine::World world{registry, 5};
  engine::SceneObject& shot = world.CreateTemplate("shot");
};

}  // namespace game
