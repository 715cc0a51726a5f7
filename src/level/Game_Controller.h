#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// Sets a level scene up for the mode's current level (its group of objects on, the hero on its
// marker), holds the player object for the other level behaviours, and in the air levels runs
// the switch into flight.
class Game_Controller : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> LPlay;           // per level (index level - 1), its group
  std::vector<engine::ObjectRef> LevelPositions;  // per level, the hero's start marker
  std::vector<engine::ObjectRef> AirHeroObjects;  // shown while the air hero flies
  engine::ObjectRef Player;                       // the hero; replaced when the character switches
  engine::ObjectRef StartAnimation;  // the hero assembly sequence; activating it starts it
  engine::ObjectRef city;            // hidden in land level 6 and when flight is switched on
  engine::ObjectRef flyButton;       // hidden once flight is switched on

  // The controller of the level scene created last; gone once its object is destroyed.
  static engine::Ref<Game_Controller> Static;

  void OnCreate() override;
  void OnFirstFrame() override;

  void SetInitial();
  void StartFly();
  void EnableFlyMode();
  void DisableFlyMode();

  ENGINE_DESCRIBE(Game_Controller) {
    ENGINE_FIELD(LPlay);
    ENGINE_FIELD(LevelPositions);
    ENGINE_FIELD(AirHeroObjects);
    ENGINE_FIELD(Player);
    ENGINE_FIELD(StartAnimation);
    ENGINE_FIELD(city);
    ENGINE_FIELD(flyButton);
    ENGINE_METHOD(SetInitial);
    ENGINE_METHOD(StartFly);
    ENGINE_METHOD(EnableFlyMode);
    ENGINE_METHOD(DisableFlyMode);
  }

 private:
  void PositonPlayer(engine::SceneObject& obj, glm::vec3 pos, glm::vec3 rot);
  void FirstTimeFly();
  // The HUD panels of the gameplay screen and its on-screen controls, shown or hidden together.
  static void ShowLevelHud(bool shown);
  // Entry `level` - 1 of the per-level list `field`; nullptr, with an error line when the level
  // is one of 1 to 6 the list lacks, and silently for a level outside 1 to 6.
  engine::SceneObject* LevelEntry(const std::vector<engine::ObjectRef>& list, const char* field,
                                  int level) const;
  // The component of type T on `Player`; nullptr, with an error line, when it has none.
  template <class T>
  T* OnPlayer(const char* what) const;
};

}  // namespace game
