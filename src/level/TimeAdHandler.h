#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace game {

// The level's timed ad break: every `adTime` seconds of play it stops the game for an
// interstitial, announced on screen a few seconds before. It counts only while a level is being
// played (after the story popup, before a win or a fail) and in scaled time, so a pause holds
// it; the announcement and the break wait in real time, as the break stops the game's clock.
class TimeAdHandler : public engine::Behaviour {
 public:
  float adTime = 60.0f;             // s of play between two breaks
  engine::Ref<ui::Text> CountText;  // the announcement; none is written without it
  float timeCounter = 30.0f;        // s of play left until the next break
  bool showAd = false;              // the break has started for this interval
  bool textBool = false;            // the announcement has started for this interval

  void OnFirstFrame() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(TimeAdHandler) {
    ENGINE_FIELD(adTime).Above(1.0);
    ENGINE_FIELD(CountText);
    ENGINE_FIELD(timeCounter);
    ENGINE_FIELD(showAd);
    ENGINE_FIELD(textBool);
  }

 private:
  engine::Routine Announce();
  engine::Routine AdBreak();
  void HideScreenForAd();
  void RestoreScreen();
  void StartInterval();
  void Write(const std::string& text);
};

}  // namespace game
