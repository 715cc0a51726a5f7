#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// The active objects carrying one tag, in creation order, kept by the world as objects come, go,
// wake, sleep and change tags, so a listing reads one array instead of searching the scene. An
// object that leaves keeps its place as a hole until Compact, so removing one never moves the
// others under a walk that is running, and one that comes back in the same frame refills it.
class TaggedObjects {
 public:
  // `serial` orders the list: creation order across the world's life.
  void Add(uint64_t serial, SceneObject& object);
  void Remove(uint64_t serial);
  // Drops the holes; the world calls it at the end of each frame.
  void Compact();

  int Count() const { return static_cast<int>(objects_.size()) - holes_; }
  SceneObject* First() const;
  // Fills `out` (cleared first); its storage is reused, so a kept list allocates only to grow.
  void CopyTo(std::vector<SceneObject*>& out) const;
  // By index, so an object added during the walk cannot invalidate it (it may or may not be
  // visited); one removed during the walk is not visited after.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (size_t i = 0; i < objects_.size(); ++i) {
      if (SceneObject* o = objects_[i]) visit(*o);
    }
  }

 private:
  size_t Place(uint64_t serial) const;

  std::vector<uint64_t> serials_;
  std::vector<SceneObject*> objects_;  // null where an object left
  int holes_ = 0;
};

}  // namespace engine
