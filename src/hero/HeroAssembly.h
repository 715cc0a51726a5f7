#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The hero's assembly sequence on the level's opening-sequence object: from the object's first
// frame, four close-up stages each glide some items onto their places under their own camera,
// then a closing shot drifts around the hero, and kSequenceSeconds of scaled time after the
// first frame the sequence hands over to play (StartGame, which each hero does its own way).
// Its first frame comes only once, so the sequence never replays.
class HeroAssembly : public engine::Behaviour {
 public:
  static constexpr float kFirstStageSeconds = 3.0f;
  static constexpr float kStageSeconds = 1.7f;
  static constexpr float kClosingShotSeconds = 5.0f;
  static constexpr int kCloseUps = 4;
  // From the first frame to the hand-over: four close-ups and the closing shot.
  static constexpr float kSequenceSeconds =
      kFirstStageSeconds + kCloseUps * kStageSeconds + kClosingShotSeconds;
  // How long each close-up's moves take.
  static constexpr std::array<float, kCloseUps> kMoveSeconds = {1.0f, 0.7f, 0.5f, 1.0f};

  std::vector<engine::ObjectRef> cams;      // 0 to 3 close-ups (with FOV), 4 the closing shot
  std::vector<engine::ObjectRef> newItems;  // the items that move into place
  std::vector<engine::ObjectRef> oldItems;  // entry i: where newItems entry i goes
  engine::ObjectRef mainCamera;             // its camera is off while the sequence plays

  void OnFirstFrame() override;
  // The stages, each reached through the delayed call of its name.
  void FirstObjectSetup();
  void SecondObjectSetup();
  void ThirdObjectSetup();
  void FourthObjectSetup();
  void FinalCharacter();
  // The hand-over to play, reached through the delayed call "StartGame".
  virtual void StartGame() = 0;

  ENGINE_DESCRIBE(HeroAssembly) {
    ENGINE_FIELD(cams);
    ENGINE_FIELD(newItems);
    ENGINE_FIELD(oldItems);
    ENGINE_FIELD(mainCamera);
    ENGINE_METHOD(FirstObjectSetup);
    ENGINE_METHOD(SecondObjectSetup);
    ENGINE_METHOD(ThirdObjectSetup);
    ENGINE_METHOD(FourthObjectSetup);
    ENGINE_METHOD(FinalCharacter);
    ENGINE_METHOD(StartGame);
  }

 protected:
  // The items a close-up moves: `count` entries from `first`.
  struct ItemRange {
    std::size_t first;
    std::size_t count;
  };
  // What sets the twins apart: which items each close-up (0 to 3) moves.
  virtual ItemRange MovedItems(int closeUp) const = 0;

  // The sequence's whole hierarchy goes, and stays, inactive.
  void EndSequence();

 private:
  void CloseUp(int closeUp, std::string_view next);
  void SwitchCloseUpCamera(std::size_t cam, bool on);
  void MoveItem(std::size_t item, float seconds);
  // Entry `index` of `list`, or nullptr with an error line naming the list when the scene
  // data gave none there (it may give fewer than the sequence uses).
  engine::SceneObject* Entry(const std::vector<engine::ObjectRef>& list, std::string_view name,
                             std::size_t index);
  // The behaviour of type T on the object, or nullptr with an error line.
  template <class T>
  T* Part(engine::SceneObject& object, std::string_view typeName);
  // Each problem of the scene data once, however often a stage runs into it.
  void Fail(const std::string& what);

  std::set<std::string> reported_;
};

}  // namespace game
