#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace game {

// The level countdown: the session's timeCounter, counted down in game time and written as
// "mm:ss" into `timer`. Its first frame sets 30 s and holds the countdown (`startTime`); only
// scene data that clears `startTime` lets it run. Running out sets the timer's own flags and ends
// nothing else. SetTimer and ScaleZero are there for scene data to bind; no step of the game
// calls them.
class TimeHandler : public engine::Behaviour {
 public:
  static constexpr float kStartSeconds = 30.0f;

  engine::Ref<ui::Text> timer;
  bool startTime = false;  // while set, the countdown holds
  bool timeover = false;   // the countdown has ended; read by nothing outside the timer

  // The timer of the level scene created last; gone once its object is destroyed.
  static engine::Ref<TimeHandler> Static;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // timeCounter from the time limit of the stored current land level, whatever the mode; a level
  // outside 1 to 8 leaves it alone.
  void SetTimer();
  // Stops the game clock 1 s of game time from now.
  void ScaleZero();

  ENGINE_DESCRIBE(TimeHandler) {
    ENGINE_FIELD(timer);
    ENGINE_FIELD(startTime);
    ENGINE_FIELD(timeover);
    ENGINE_METHOD(SetTimer);
    ENGINE_METHOD(ScaleZero);
  }

 private:
  engine::Routine StopClockAfterASecond();
};

// `seconds` as "{0:00}:{1:00}", minutes first: each at least two digits, more where needed.
std::string CountdownText(float seconds);

}  // namespace game
