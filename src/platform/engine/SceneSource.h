#pragma once

#include <string>
#include <vector>

namespace engine {

class World;

// Where scenes come from: the build list (a scene's build number is its index there) and a way
// to make a scene's objects. The scene-file loader is the game's source; tests make their own.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual const std::vector<std::string>& BuildList() const = 0;
  // Creates the scene's objects in the world. The world runs their creation hooks afterwards.
  virtual void Build(World& world, const std::string& scene) = 0;
};

// A background load as its caller sees it: progress rises over several frames, then the scene
// switches at the end of a frame and the operation reads done with progress 1.
struct LoadOperation {
  std::string scene;
  float progress = 0.0f;
  bool done = false;
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

}  // namespace engine
