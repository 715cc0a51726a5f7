#include "platform/nav/MeshStore.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace nav {

namespace {

// A level's tiles take 70 to 160 KB: a few levels' worth is little to keep.
constexpr size_t kKeptMeshes = 6;

struct Kept {
  LevelGeometry geometry;
  BuildSettings settings;
  std::shared_ptr<const MeshData> data;
};

// A memo of a pure function, shared by every world of the process; the last asked for first.
class Store {
 public:
  std::shared_ptr<const MeshData> Find(const LevelGeometry& geometry,
                                       const BuildSettings& settings) {
    const std::scoped_lock lock(mutex_);
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
      return k.settings == settings && k.geometry == geometry;
    });
    if (found == kept_.end()) return nullptr;
    std::rotate(kept_.begin(), found, found + 1);
    return kept_.front().data;
  }

  void Keep(const LevelGeometry& geometry, const BuildSettings& settings,
            std::shared_ptr<const MeshData> data) {
    const std::scoped_lock lock(mutex_);
    kept_.insert(kept_.begin(), Kept{geometry, settings, std::move(data)});
    if (kept_.size() > kKeptMeshes) kept_.pop_back();
  }

 private:
  std::mutex mutex_;
  std::vector<Kept> kept_;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

NavMeshPtr MeshOf(const LevelGeometry& geometry, const BuildSettings& settings) {
  std::shared_ptr<const MeshData> data = TheStore().Find(geometry, settings);
  if (!data) {
    // Built outside the lock: another world asking for another mesh need not wait for this one.
    data = std::make_shared<const MeshData>(BuildMeshData(geometry, settings));
    TheStore().Keep(geometry, settings, data);
  }
  return MakeMesh(*data);
}

}  // namespace nav
