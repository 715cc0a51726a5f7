#pragma once

// A world for the turrets and boats, stepped at 1/64 s so that game times add up exactly and a
// limit of 3 s falls on a frame. Builders for target objects and for a launcher that fires on
// every call (no rate limit, ammunition to spare), whose shots the test counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/kits/Kits.h"
#include "platform/weapons/Launcher.h"

namespace game {

class TurretTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;
  static constexpr int kAmmo = 100000;

  TurretTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
  }

  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  float Now() const { return static_cast<float>(world.Time().time); }

  engine::SceneObject& Thing(std::string name, glm::vec3 position, std::string_view tag = "Enemy") {
    engine::SceneObject& o = world.CreateObject(std::move(name));
    o.SetTag(tag);
    o.GetTransform().SetPosition(position);
    return o;
  }

  weapons::GroundLauncher& Gun(engine::SceneObject& holder) {
    auto& gun = holder.Add<weapons::GroundLauncher>();
    gun.Missile = engine::TemplateRef(&shot);
    gun.FireRate = 0.0f;
    gun.Ammo = kAmmo;
    gun.AmmoMax = kAmmo;
    return gun;
  }
  static int Shots(const weapons::Launcher& gun) { return kAmmo - gun.Ammo; }

  std::vector<std::string> errors;
  engine::TypeRegistry registry;
  engine::World world{registry, 7};
  engine::SceneObject& shot = world.CreateTemplate("Shot");
};

}  // namespace game
