#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// A change between the hero on foot and the motorbike, shown as a cut-scene: each time its
// object becomes active the first two `newParts` glide, on scaled time, onto the places the first
// two `oldParts` hold at that moment; later the hand-over brings the level's HUD back and
// deactivates the whole cut-scene, whose disable step puts it back into its starting pose.
class Transformation : public engine::Behaviour {
 public:
  std::vector<engine::ObjectRef> newParts;  // entries 0 and 1 move
  std::vector<engine::ObjectRef> oldParts;  // entries 0 and 1: where they go
  engine::ObjectRef cam;                    // the cut-scene's camera; its local position is kept
  engine::ObjectRef canvas;                 // the controls canvas of the character after it
  glm::vec3 tempPos1{0.0f};                 // newParts entry 0 when the sequence started
  glm::vec3 tempPos2{0.0f};                 // newParts entry 1 when the sequence started
  glm::vec3 camPos{0.0f};                   // cam when the sequence started

  void OnEnabled() override;
  void OnDisabled() override;
  // Starts the moves and schedules the rest of the sequence.
  virtual void FirstObjectSetup() = 0;
  // The hand-over to play, reached through the delayed call "StartGame".
  void StartGame();

  ENGINE_DESCRIBE(Transformation) {
    ENGINE_FIELD(newParts);
    ENGINE_FIELD(oldParts);
    ENGINE_FIELD(cam);
    ENGINE_FIELD(canvas);
    ENGINE_FIELD(tempPos1);
    ENGINE_FIELD(tempPos2);
    ENGINE_FIELD(camPos);
    ENGINE_METHOD(StartGame);
  }

 protected:
  // `newParts` entry `index` glides to where `oldParts` entry `index` is now.
  void MovePart(size_t index, float delay, float time);
  // Puts the moved parts and the camera back where they were when the sequence started, and
  // stops whatever of the sequence is still to come.
  void RestorePose();

 private:
  // Both lists hold two objects and the camera is set; otherwise an error line, once a start.
  bool SceneDataReady() const;
  void ReportSceneData() const;
  // "HeroToBike on 'Cut': ", to start an error line.
  std::string Where() const;

  bool ready_ = false;  // the scene data was sound when the sequence started
};

}  // namespace game
