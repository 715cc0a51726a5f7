/*
 * Rebuilds the HUD text each frame from the session's kill count and the win threshold of the
 * current level.
 */
#include "level/KillCounter.h"

#include "core/GameManager.h"
#include "level/ModeLevels.h"
#include "level/WinTable.h"
#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(KillCounter);

void KillCounter::OnFrame() {
  const GameManager& session = GameManager::Instance();
  const std::optional<int> level = CurrentLevel(session.Mode);
  // WinThreshold can itself return nullopt, so either lookup may leave the bare count.
  const std::optional<int> needed = level ? WinThreshold(session.Mode, *level) : std::nullopt;
  std::string shown = std::to_string(session.EnemyCounter);
  if (needed) shown += " / " + std::to_string(*needed);
  text->text = shown;
}

}  // namespace game
