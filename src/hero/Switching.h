#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Canvas.h"

namespace game {

// One direction of the land level's character switch (hero to motorbike, or back), bound to the
// switch button: the HUD goes, the old character is hidden, and the new one takes its place,
// health and role as the level's player, invulnerable until the transformation cut-scene among
// `switchingObjects` hands over to play.
class Switching : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> switchingObjects;  // switched to; entry 1 the new character
  std::vector<engine::ObjectRef> otherObjects;      // switched from; entry 1 the old character
  engine::Ref<ui::Canvas> switchCanvas;             // carries the switch's SwitchFadeScript
  engine::Ref<ui::Canvas> otherCanvas;              // the old character's controls

  void Switch();

  ENGINE_DESCRIBE(Switching) {
    ENGINE_FIELD(switchingObjects);
    ENGINE_FIELD(otherObjects);
    ENGINE_FIELD(switchCanvas);
    ENGINE_FIELD(otherCanvas);
    ENGINE_METHOD(Switch);
  }

 private:
  // What of the scene data the switch cannot do without is missing, or an empty string.
  std::string MissingSceneData() const;
  void HidePlayScreen();
  void SetPlayerHealth();
  void SetPlayerTarget();
  void TakeThePlace();
};

}  // namespace game
