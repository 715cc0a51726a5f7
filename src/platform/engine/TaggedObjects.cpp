/*
 * Two parallel arrays, serials and object pointers, stay sorted by serial so that a place can be
 * found by binary search. Remove nulls the pointer but leaves the serial, which is how a later Add
 * finds the same place and refills it. Compact then closes the gaps in both arrays.
 */
#include "platform/engine/TaggedObjects.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/Check.h"

namespace engine {

size_t TaggedObjects::Place(uint64_t serial) const {
  return static_cast<size_t>(std::lower_bound(serials_.begin(), serials_.end(), serial) -
                             serials_.begin());
}

void TaggedObjects::Add(uint64_t serial, SceneObject& object) {
  if (serials_.empty() || serials_.back() < serial) {
    serials_.push_back(serial);
    objects_.push_back(&object);
    return;
  }
  const size_t at = Place(serial);  // before the end: the last serial is not smaller
  if (serials_[at] == serial) {
    // Only refilling a hole lowers the count; adding an object already listed changes nothing.
    if (!objects_[at]) --holes_;
    objects_[at] = &object;
    return;
  }
  // With serials 3 and 9, adding 5 gives place 1; both arrays insert there so their indexes stay
  // paired.
  serials_.insert(serials_.begin() + static_cast<std::ptrdiff_t>(at), serial);
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(at), &object);
}

void TaggedObjects::Remove(uint64_t serial) {
  const size_t at = Place(serial);
  // The bounds test comes first because Place returns the size when every serial is smaller.
  const bool listed = at < serials_.size() && serials_[at] == serial && objects_[at];
  if (!ENGINE_CHECK(listed, "an object left a tag list it was not in")) return;
  objects_[at] = nullptr;
  ++holes_;
}

void TaggedObjects::Compact() {
  if (holes_ == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    // `kept` never passes `i`, so only entries already read are overwritten: A, null, C becomes A,
    // C.
    serials_[kept] = serials_[i];
    objects_[kept] = objects_[i];
    ++kept;
  }
  serials_.resize(kept);
  objects_.resize(kept);
  holes_ = 0;
}

SceneObject* TaggedObjects::First() const {
  for (SceneObject* o : objects_) {
    if (o) return o;
  }
  return nullptr;
}

void TaggedObjects::CopyTo(std::vector<SceneObject*>& out) const {
  if (holes_ == 0) {
    out.assign(objects_.begin(), objects_.end());
    return;
  }
  out.clear();
  out.reserve(static_cast<size_t>(Count()));
  std::copy_if(objects_.begin(), objects_.end(), std::back_inserter(out),
               [](const SceneObject* o) { return o != nullptr; });
}

}  // namespace engine
