#include "level/GamePlayScript.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(GamePlayScript);

engine::Ref<GamePlayScript> GamePlayScript::Static;

void GamePlayScript::OnCreate() {
  Static = this;
}

void GamePlayScript::OnFirstFrame() {}
void GamePlayScript::OnFrame() {}
void GamePlayScript::BtnOk() {}
void GamePlayScript::BtnPause() {}
void GamePlayScript::BtnResume() {}
void GamePlayScript::BtnMenu() {}
void GamePlayScript::BtnReplay() {}
void GamePlayScript::BtnNextLevel() {}
void GamePlayScript::BtnNo() {}
void GamePlayScript::BtnRateUs() {}
void GamePlayScript::LevelWin() {}
void GamePlayScript::LevelFail() {}
void GamePlayScript::ColorChangeToZero() {}
void GamePlayScript::ColorChangeToOne() {}

}  // namespace game
