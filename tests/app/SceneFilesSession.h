#pragma once

// A game session on scene files of a test's own, in a scratch folder that goes with it, started
// on a fresh session state as a new run of the game is.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "core/GameManager.h"
#include "platform/settings/TestFiles.h"

namespace app {

struct SceneFilesSession {
  // `scenes` as name and JSON text, in build order: the session starts in the first. `error`
  // says why when `session` could not start.
  SceneFilesSession(const std::vector<std::pair<std::string, std::string>>& scenes,
                    std::vector<std::vector<std::string>> adsSettings) {
    game::GameManager::ResetInstanceForTests();
    const auto folder = scratch.Path() / "scenes";
    std::filesystem::create_directories(folder);
    std::string names;
    for (const auto& [name, json] : scenes) {
      names += (names.empty() ? "\"" : ", \"") + name + "\"";
      std::ofstream(folder / (name + ".json")) << json;
    }
    std::ofstream(folder / "build.json") << "{\"scenes\": [" + names + "]}";
    Options options;
    options.scenes = folder;
    options.settings = scratch.Path() / "settings.sqlite";
    options.adsSettings = std::move(adsSettings);
    std::vector<std::string> errors;
    session = GameSession::Start(options, transcript, errors);
    if (!errors.empty()) error = errors.front();
  }

  test::ScratchDir scratch;
  std::ostringstream transcript;
  std::unique_ptr<GameSession> session;
  std::string error;
};

}  // namespace app
