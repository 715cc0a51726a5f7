/*
 * Keeps the indexes behind scene queries and answers the queries from them. Names map to entries
 * sorted by object serial, tags map to ids that index tagNames_ and tagged_, and behaviours sit in
 * one sorted list per type asked for. A type list is filled by a scan on its first request and
 * then kept current by List and Unlist, while listsHolding_ remembers which lists a concrete type
 * belongs to. The name index also covers inactive objects, so Find checks activity itself.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <utility>

namespace engine {

// Finding: names and tags indexed, objects by name, path and tag, behaviours by type.

void World::Index(ObjectIndex& index, const SceneObject& object) {
  const IndexEntry entry{object.serial_, object.id_};
  // A new object has the highest serial and is simply appended. Renaming an older one needs the
  // search: serial 7 joining 2, 5, 9 goes in before 9.
  if (index.empty() || index.back().serial < entry.serial) {
    index.push_back(entry);
    return;
  }
  auto at =
      std::lower_bound(index.begin(), index.end(), entry.serial,
                       [](const IndexEntry& e, uint64_t serial) { return e.serial < serial; });
  index.insert(at, entry);
}

void World::Unindex(ObjectIndex& index, const SceneObject& object) {
  auto at =
      std::lower_bound(index.begin(), index.end(), object.serial_,
                       [](const IndexEntry& e, uint64_t serial) { return e.serial < serial; });
  // The search gives the first serial not below the object's, so equality is checked; an object
  // that is not listed changes nothing.
  if (at != index.end() && at->serial == object.serial_) index.erase(at);
}

void World::Unname(const SceneObject& object) {
  auto it = nameObjects_.find(object.name_);
  if (it == nameObjects_.end()) return;
  Unindex(it->second, object);
  // Dropping the emptied entry keeps the map from growing with names no longer in use.
  if (it->second.empty()) nameObjects_.erase(it);
}

int World::TagId(std::string_view tag) const {
  auto it = tagIds_.find(tag);
  return it == tagIds_.end() ? -1 : it->second;
}

int World::InternTag(std::string_view tag) {
  if (const int id = TagId(tag); id >= 0) return id;
  // The id is the position of the entries added below, so tagNames_ and tagged_ must grow
  // together: with three tags known, the next id is 3.
  const int id = static_cast<int>(tagNames_.size());
  tagNames_.emplace_back(tag);
  tagIds_.emplace(std::string(tag), id);
  tagged_.emplace_back();
  return id;
}

void World::Rename(SceneObject& object, std::string name) {
  if (object.name_ == name) return;
  const bool indexed = ResolveObject(object.id_) == &object;
  // Unname looks the object up by its current name_, so it must run before the name is replaced.
  if (indexed) Unname(object);
  object.name_ = std::move(name);
  if (indexed) Index(nameObjects_[object.name_], object);
}

void World::Retag(SceneObject& object, std::string_view tag) {
  const int id = InternTag(tag);
  if (id == object.tagId_) return;
  // Only an active object moves between tag sets; an inactive one just records the new id.
  if (object.activeInHierarchy_ && ResolveObject(object.id_) == &object) {
    WithTag(object.tagId_).Remove(object.serial_);
    WithTag(id).Add(object.serial_, object);
  }
  object.tagId_ = id;
}

std::vector<SceneObject*> World::Objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objectOrder_.size());
  for (SlotId id : objectOrder_) {
    SceneObject* o = ResolveObject(id);
    if (o && !o->isTemplate_ && o != missingObject_.get()) {
      bool inTemplate = false;
      // The template mark is per object, so an ordinary object placed under a template is found
      // only by walking up its ancestors.
      for (const SceneObject* p = o->parent_; p && !inTemplate; p = p->parent_)
        inTemplate = p->isTemplate_;
      if (!inTemplate) out.push_back(o);
    }
  }
  return out;
}

SceneObject* World::Find(std::string_view name) const {
  const size_t slash = name.find('/');
  // Without a slash the whole name is looked up. "Gate/Hinge" looks up "Gate", then asks each root
  // of that name for "Hinge". Entries run in creation order, so the oldest active match wins.
  auto named = nameObjects_.find(name.substr(0, slash));
  if (named == nameObjects_.end()) return nullptr;
  for (const IndexEntry& entry : named->second) {
    SceneObject* o = ResolveObject(entry.id);
    if (!o) continue;
    if (slash == std::string_view::npos) {
      if (o->ActiveInHierarchy()) return o;
      continue;
    }
    // A path starts at a root, and several roots (or deeper objects) may share its first name.
    if (o->parent_) continue;
    SceneObject* found = o->FindChild(name.substr(slash + 1));
    if (found && found->ActiveInHierarchy()) return found;
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  const int id = TagId(tag);
  return id < 0 ? nullptr : tagged_[static_cast<size_t>(id)].First();
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  FindAllWithTag(tag, out);
  return out;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  const int id = TagId(tag);
  if (id < 0) {
    // Cleared so that a reused buffer does not keep the previous result.
    out.clear();
    return;
  }
  tagged_[static_cast<size_t>(id)].CopyTo(out);
}

int World::CountWithTag(std::string_view tag) const {
  const int id = TagId(tag);
  return id < 0 ? 0 : tagged_[static_cast<size_t>(id)].Count();
}

const std::vector<World::ListedBehaviour>& World::ListOf(std::type_index type,
                                                         bool (*holds)(const Behaviour&)) const {
  auto [at, added] = typeLists_.try_emplace(type, TypeList{holds, {}});
  std::vector<ListedBehaviour>& listed = at->second.behaviours;
  if (!added) return listed;
  // What each concrete type is in must be learnt again, this list among them.
  listsHolding_.clear();
  // This scan goes by object creation, then attachment. List and Unlist later binary search the
  // result with ListedBefore, so the two orders must agree.
  for (SlotId id : objectOrder_) {
    const SceneObject* o = ResolveObject(id);
    if (!o || !o->activeInHierarchy_) continue;
    for (const auto& b : o->behaviours_) {
      if (holds(*b)) listed.push_back({o->serial_, b->serial_, b.get()});
    }
  }
  return listed;
}

const std::vector<World::TypeList*>& World::ListsHolding(const Behaviour& behaviour) const {
  // Cached by dynamic type, so holds must depend on the type alone, not on one instance's state.
  auto [at, added] = listsHolding_.try_emplace(typeid(behaviour));
  if (added) {
    for (auto& entry : typeLists_) {
      if (entry.second.holds(behaviour)) at->second.push_back(&entry.second);
    }
  }
  return at->second;
}

void World::List(Behaviour& b) {
  const ListedBehaviour entry{b.object_->serial_, b.serial_, &b};
  for (TypeList* list : ListsHolding(b)) {
    std::vector<ListedBehaviour>& listed = list->behaviours;
    // There is no check for an existing entry: listing a behaviour twice would make it appear
    // twice.
    listed.insert(std::lower_bound(listed.begin(), listed.end(), entry, ListedBefore), entry);
  }
}

void World::Unlist(Behaviour& b) {
  // The key is read through object_, so the object must still be alive here.
  const ListedBehaviour entry{b.object_->serial_, b.serial_, &b};
  for (TypeList* list : ListsHolding(b)) {
    std::vector<ListedBehaviour>& listed = list->behaviours;
    const auto at = std::lower_bound(listed.begin(), listed.end(), entry, ListedBefore);
    if (at != listed.end() && at->behaviour == &b) listed.erase(at);
  }
}

}  // namespace engine
