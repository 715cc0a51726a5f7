#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/SceneFile.h"
#include "platform/engine/SceneSource.h"

namespace data {

// The game's scenes: the build list ("build.json": { "scenes": [name, ...] }, a scene's build
// number being its place in the list) and one "<name>.json" file per scene in the same folder.
// Everything is read and checked at start, so a broken file stops the game before play begins.
class SceneLibrary : public engine::SceneSource {
 public:
  // nullptr when anything is wrong; each problem is appended to `errors`.
  static std::unique_ptr<SceneLibrary> Load(const std::filesystem::path& folder,
                                            const engine::TypeRegistry& registry,
                                            std::vector<std::string>& errors);
  // From scene files already parsed; for tests and tools.
  SceneLibrary(std::vector<std::string> buildList, std::vector<SceneFile> scenes);

  const std::vector<std::string>& BuildList() const override { return buildList_; }
  void Build(engine::World& world, const std::string& scene) override;
  const SceneFile* Scene(const std::string& name) const;

 private:
  std::vector<std::string> buildList_;
  std::vector<SceneFile> scenes_;
};

}  // namespace data
