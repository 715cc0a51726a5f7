#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The hero's assembly sequence on the level's opening-sequence object: from the object's first
// frame it runs for kSequenceSeconds of scaled time, then hands over to play (StartGame, which
// each hero does its own way). Its first frame comes only once, so the sequence never replays.
class HeroAssembly : public engine::Behaviour {
 public:
  // From the first frame to the hand-over: four close-ups and the closing shot.
  static constexpr float kSequenceSeconds = 14.8f;

  std::vector<engine::ObjectRef> cams;      // 0 to 3 close-ups (with FOV), 4 the closing shot
  std::vector<engine::ObjectRef> newItems;  // the items that move into place
  std::vector<engine::ObjectRef> oldItems;  // entry i: where newItems entry i goes
  engine::ObjectRef mainCamera;             // its camera is off while the sequence plays

  void OnFirstFrame() override;
  // The hand-over to play, reached through the delayed call "StartGame".
  virtual void StartGame() = 0;

  ENGINE_DESCRIBE(HeroAssembly) {
    ENGINE_FIELD(cams);
    ENGINE_FIELD(newItems);
    ENGINE_FIELD(oldItems);
    ENGINE_FIELD(mainCamera);
    ENGINE_METHOD(StartGame);
  }

 protected:
  // The sequence's whole hierarchy goes, and stays, inactive.
  void EndSequence();
};

}  // namespace game
