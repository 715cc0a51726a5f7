#pragma once

// A world with physics and the weapons kit registered, stepped frame by frame, with builders for
// receivers, launchers and their projectile templates.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/kits/Kits.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/GroundDamageReceiver.h"
#include "platform/weapons/GroundProjectile.h"
#include "platform/weapons/Launcher.h"

namespace weapons {

// Counts the "OnDead" messages its object receives.
class DeathWatch : public engine::Behaviour {
 public:
  int deaths = 0;
  void OnDead() { ++deaths; }
};

// Notes the clips of the one-shot sounds that play, at the end of each frame.
class SoundWatch : public engine::Behaviour {
 public:
  std::vector<std::string> clips;
  void OnAfterFrame() override {
    for (engine::SceneObject* o : GetWorld().Objects()) {
      auto* source = o->Get<audio::AudioSource>();
      // Each lasts the one frame it was played in.
      if (o->Name() == "One shot audio" && source) clips.push_back(source->clip);
    }
  }
};

class WeaponsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 50.0f;  // one physics step a frame

  WeaponsTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
    registry.Add<DeathWatch>("DeathWatch").Method("OnDead", &DeathWatch::OnDead);
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
  }
  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  // A ground receiver with a box collider, on an object of its own tagged "Enemy".
  GroundDamageReceiver& Target(std::string name, glm::vec3 position, float hp = 100.0f) {
    engine::SceneObject& o = world.CreateObject(std::move(name));
    o.SetTag("Enemy");
    o.GetTransform().SetPosition(position);
    o.Add<physics::BoxCollider>();
    o.Add<DeathWatch>();
    auto& receiver = o.Add<GroundDamageReceiver>();
    receiver.HP = hp;
    return receiver;
  }

  // A ground projectile template flying at 50 units/s.
  engine::SceneObject& ShotTemplate(int damage, bool explosive = false) {
    engine::SceneObject& t = world.CreateTemplate("Shot");
    auto& p = t.Add<GroundProjectile>();
    p.Speed = 50.0f;
    p.Damage = damage;
    p.Explosive = explosive;
    return t;
  }

  GroundLauncher& Gun(engine::SceneObject& holder, engine::SceneObject& shot) {
    auto& gun = holder.Add<GroundLauncher>();
    gun.Missile = engine::TemplateRef(&shot);
    return gun;
  }

  engine::TypeRegistry registry;
  std::vector<std::string> errors;
  engine::World world{registry, 11};
  physics::PhysicsWorld& physics = physics::PhysicsWorld::Add(world);
};

}  // namespace weapons
