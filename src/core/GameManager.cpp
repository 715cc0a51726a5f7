#include "core/GameManager.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
  // Lives until the process ends, like the record it models; never destroyed mid-run.
  if (!instance) instance = new GameManager();
  return *instance;
}

void GameManager::ResetInstanceForTests() {
  Instance() = GameManager();
}

}  // namespace game
