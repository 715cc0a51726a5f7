#include "level/TimeHandler.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "core/GameManager.h"
#include "core/ProgressStore.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(TimeHandler);

engine::Ref<TimeHandler> TimeHandler::Static;

namespace {

// Seconds by stored land level 1 to 8.
constexpr std::array<float, 8> kLandTimeLimits{200, 250, 300, 300, 200, 250, 300, 300};

// At least two digits, a minus sign in front of them.
std::string ClockDigits(int value) {
  std::string digits = std::to_string(std::abs(value));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string CountdownText(float seconds) {
  const auto minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const auto rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  return ClockDigits(minutes) + ":" + ClockDigits(rest);
}

void TimeHandler::OnCreate() {
  Static = this;
}

void TimeHandler::OnFirstFrame() {
  startTime = true;
  timeover = false;
  GameManager::Instance().timeCounter = kStartSeconds;
}

// The end test comes before the subtraction: the frame that drops below 1 s still writes its
// text, the next one ends the countdown.
void TimeHandler::OnFrame() {
  float& counter = GameManager::Instance().timeCounter;
  if (counter < 1.0f && !timeover) {
    startTime = true;
    timeover = true;
  }
  if (startTime) return;
  counter -= GetWorld().Time().delta;
  timer->text = CountdownText(counter);
}

void TimeHandler::SetTimer() {
  const int level = ProgressStore::GetCurrentLevelNumber();
  if (level < 1 || level > static_cast<int>(kLandTimeLimits.size())) return;
  GameManager::Instance().timeCounter = kLandTimeLimits[static_cast<size_t>(level - 1)];
}

void TimeHandler::ScaleZero() {
  StartRoutine(StopClockAfterASecond());
}

engine::Routine TimeHandler::StopClockAfterASecond() {
  co_await engine::Seconds(1.0f);
  GetWorld().SetTimeScale(0.0f);
}

}  // namespace game
