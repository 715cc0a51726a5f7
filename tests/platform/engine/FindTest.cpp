// Finding objects by name, by path and by tag, and behaviours by type.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using FindTest = WorldTest;
using Objects = std::vector<SceneObject*>;

// Activity is inherited: `first` keeps its own flag on throughout, but it hangs under `holder`.
// Every step hides one more namesake, so the answer moves down the creation order until none is
// left.
TEST_F(FindTest, FindByNameReturnsTheFirstActiveObjectInCreationOrder) {
  SceneObject& holder = world.CreateObject("Holder");
  SceneObject& first = world.CreateObject("Enemy", &holder);
  SceneObject& second = world.CreateObject("Enemy");
  SceneObject& third = world.CreateObject("Enemy");

  EXPECT_EQ(world.Find("Enemy"), &first);
  // Switches `first` off through its parent, so a search that asked only the object's own flag
  // would still return it.
  holder.SetActive(false);
  EXPECT_EQ(world.Find("Enemy"), &second);
  second.SetActive(false);
  EXPECT_EQ(world.Find("Enemy"), &third);
  third.SetActive(false);
  EXPECT_EQ(world.Find("Enemy"), nullptr);
  EXPECT_EQ(world.Find("Nobody"), nullptr);
  EXPECT_EQ(world.Find(""), nullptr);
}

// Slot order and creation order part here. `doomed` gives up its low slot and `late` moves into
// it, so an index sorted by slot would put `late` ahead of `early`.
TEST_F(FindTest, CreationOrderHoldsWhenAFreedSlotIsReused) {
  SceneObject& doomed = world.CreateObject("Doomed");
  SceneObject& early = world.CreateObject("Enemy");
  world.Destroy(doomed);
  // Destruction takes effect at the frame's end. Without this frame the slot would still be taken
  // and `late` could not land in it.
  Frames(1);
  SceneObject& late = world.CreateObject("Enemy");
  // Guards the setup: if the slot were not reused, both orders would be the same and the checks
  // below would prove nothing.
  ASSERT_LT(ObjectRef(late).Id().index, ObjectRef(early).Id().index)
      << "the test needs the later object in the lower slot";
  // Tagged in the reverse of creation order, so the order of tagging cannot pass for the right
  // answer either.
  late.SetTag("Boss");
  early.SetTag("Boss");

  EXPECT_EQ(world.Find("Enemy"), &early);
  EXPECT_EQ(world.FindWithTag("Boss"), &early);
  EXPECT_EQ(world.FindAllWithTag("Boss"), (Objects{&early, &late}));
  EXPECT_EQ(world.Objects(), (Objects{&early, &late}));
}

// Objects leave the "Enemy" name in three ways here: destroyed directly, destroyed along with a
// parent, and renamed before being destroyed.
TEST_F(FindTest, DestroyedObjectsLeaveTheNameIndexAndTheirNamesakesStay) {
  SceneObject& parent = world.CreateObject("Enemy");
  world.CreateObject("Enemy", &parent);
  SceneObject& renamed = world.CreateObject("Enemy");
  SceneObject& survivor = world.CreateObject("Enemy");
  SceneObject& other = world.CreateObject("Boss");
  // Moves the object to "Boss", where it is older than `other`. If its entry stayed there after
  // the destroy, the search for "Boss" would meet it before `other`.
  renamed.SetName("Boss");
  world.Destroy(parent);
  world.Destroy(renamed);
  Frames(1);
  EXPECT_EQ(world.Find("Enemy"), &survivor);
  EXPECT_EQ(world.Find("Boss"), &other);

  // Freed slots come back under the names of the dead, and are found in creation order.
  SceneObject& newcomer = world.CreateObject("Enemy");
  // With `survivor` off, `newcomer` is the only live answer, so an entry left over from the dead
  // would show up here.
  survivor.SetActive(false);
  EXPECT_EQ(world.Find("Enemy"), &newcomer);
  world.Destroy(other);
  Frames(1);
  EXPECT_EQ(world.Find("Boss"), nullptr);
  SceneObject& boss = world.CreateObject("Boss");
  EXPECT_EQ(world.Find("Boss"), &boss);
  // The parent and child that matched this path are gone, and the "Enemy" objects still alive are
  // roots without children.
  EXPECT_EQ(world.Find("Enemy/Enemy"), nullptr);
}

TEST_F(FindTest, FindByPathStartsAtARootObject) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& arm = world.CreateObject("Arm", &root);
  SceneObject& hand = world.CreateObject("Hand", &arm);

  struct Case {
    const char* path;
    SceneObject* found;
  };
  // A bare name matches at any depth, so "Hand" is found. With a slash the first part must be a
  // root, which rules out "Arm/Hand", and each further part must be a direct child, which rules
  // out "Root/Hand".
  for (const Case c : {Case{"Root/Arm/Hand", &hand}, Case{"Root/Arm", &arm}, Case{"Hand", &hand},
                       Case{"Arm/Hand", nullptr}, Case{"Root/Hand", nullptr},
                       Case{"Root/Arm/Missing", nullptr}, Case{"Nobody/Arm", nullptr}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(world.Find(c.path), c.found);
  }
  hand.SetActive(false);
  EXPECT_EQ(world.Find("Root/Arm/Hand"), nullptr);
}

// A path names a root, so an earlier object of the same name lower down must not hide it.
TEST_F(FindTest, FindByPathLooksAtEveryRootOfThatName) {
  // Three panels in creation order: one below `holder`, a root without a button, and the root that
  // has one. The search must go on past the first two instead of giving up at the first match.
  SceneObject& holder = world.CreateObject("Holder");
  world.CreateObject("Panel", &holder);
  world.CreateObject("Panel");
  SceneObject& root = world.CreateObject("Panel");
  SceneObject& button = world.CreateObject("Button", &root);

  EXPECT_EQ(world.Find("Panel/Button"), &button);
  // The button's own flag stays on; it drops out because its root is off.
  root.SetActive(false);
  EXPECT_EQ(world.Find("Panel/Button"), nullptr);
}

TEST_F(FindTest, FindByTagSkipsInactiveObjectsAndKeepsCreationOrder) {
  SceneObject& a = world.CreateObject("A");
  SceneObject& holder = world.CreateObject("Holder");
  SceneObject& b = world.CreateObject("B", &holder);
  SceneObject& c = world.CreateObject("C");
  SceneObject& d = world.CreateObject("D");
  for (SceneObject* o : {&a, &b, &c, &d}) o->SetTag("Enemy");
  world.CreateObject("Untagged one");

  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{&a, &b, &c, &d}));
  EXPECT_EQ(world.FindWithTag("Enemy"), &a);

  a.SetActive(false);
  // `b` leaves through its parent while `a` left by its own flag, so both ways out are covered.
  holder.SetActive(false);
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{&c, &d}));
  EXPECT_EQ(world.FindWithTag("Enemy"), &c);

  world.Destroy(c);
  Frames(1);
  SceneObject& e = world.CreateObject("E");  // takes the slot `c` left
  e.SetTag("Enemy");
  // `e` sits in the slot of `c`, which was created before `d`, yet it must be listed after `d`.
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{&d, &e}));
  EXPECT_TRUE(world.FindAllWithTag("Nobody").empty());
  EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
}

// --- Behaviours by type ----------------------------------------------------------------------

class Loud : public Recorder {};

// What FindBehaviours must give: every active object's behaviours of the type, walked in order.
template <class T>
std::vector<T*> Walked(const World& world) {
  std::vector<T*> out;
  for (SceneObject* o : world.Objects()) {
    // Asks the object and its ancestors, not the behaviour's own enabled flag, so a disabled
    // behaviour on an active object still counts as listed.
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& b : o->Behaviours()) {
      // The cast accepts derived types, so a Loud appears in the walk for Recorder as well as in
      // its own.
      if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    }
  }
  return out;
}

class FindBehavioursTest : public WorldTest {
 protected:
  // Loud is declared only in this file, so it is registered here, before a test adds or copies
  // one.
  FindBehavioursTest() { registry.Add<Loud>("Loud"); }

  // The kept lists agree with the walk, for a base type, a derived one and an unrelated one.
  void ExpectListsRight(const std::string& after) {
    // Comparing whole vectors of pointers checks the order too, not just which behaviours are
    // present.
    EXPECT_EQ(world.FindBehaviours<Recorder>(), Walked<Recorder>(world)) << after;
    EXPECT_EQ(world.FindBehaviours<Loud>(), Walked<Loud>(world)) << after;
    EXPECT_EQ(world.FindBehaviours<Listener>(), Walked<Listener>(world)) << after;
    // The single search must give the front of the walk, or null when the walk is empty.
    EXPECT_EQ(world.FindBehaviour<Recorder>(),
              Walked<Recorder>(world).empty() ? nullptr : Walked<Recorder>(world).front())
        << after;
  }
};

TEST_F(FindBehavioursTest, ListsObjectsInCreationOrderThenEachObjectsInAttachOrder) {
  SceneObject& older = world.CreateObject("Older");
  SceneObject& newer = world.CreateObject("Newer");
  // Attached before anything on `older`, yet expected last: the age of the object outranks the
  // time of attaching.
  Loud& onNewer = newer.Add<Loud>();
  Recorder& first = older.Add<Recorder>();  // attached later, to the older object
  older.Add<Listener>();
  Loud& second = older.Add<Loud>();

  EXPECT_EQ(world.FindBehaviours<Recorder>(), (std::vector<Recorder*>{&first, &second, &onNewer}));
  EXPECT_EQ(world.FindBehaviours<Loud>(), (std::vector<Loud*>{&second, &onNewer}));
  EXPECT_EQ(world.FindBehaviour<Recorder>(), &first);
  EXPECT_EQ(world.FindBehaviour<Loud>(), &second);
}

// Each change, in turn, on a scene whose lists were made before it: they must follow.
TEST_F(FindBehavioursTest, ListsFollowEveryChangeOfTheScene) {
  SceneObject& parent = Make("Parent");
  SceneObject& child = Make("Child", &parent);
  child.Add<Loud>();
  SceneObject& loner = world.CreateObject("Loner");
  loner.Add<Listener>();
  SceneObject& other = Make("Other");
  SceneObject& prefab = world.CreateTemplate("Prefab");
  prefab.Add<Loud>();
  // Sits below the template, so its Recorder must stay out of the lists until a copy brings it
  // into the scene.
  world.CreateObject("Part", &prefab).Add<Recorder>();
  // This call is what makes the lists. Without it the first change would be checked against lists
  // built after that change.
  ExpectListsRight("the scene made");

  // The order matters, as each change starts from the state the last one left. `child`, for
  // example, gains a Recorder while its parent is off, and both of its behaviours must appear when
  // the parent wakes. It is back at the top before `parent` is destroyed, so it outlives it.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"a parent deactivated", [&] { parent.SetActive(false); }},
      {"a behaviour added under an inactive parent", [&] { child.Add<Recorder>(); }},
      {"the parent activated again", [&] { parent.SetActive(true); }},
      {"a child moved under an inactive object",
       [&] {
         // Switched off before the move, so that the move alone has to take the child's behaviours
         // out of the lists.
         loner.SetActive(false);
         child.SetParent(&loner);
       }},
      {"that object activated", [&] { loner.SetActive(true); }},
      {"a child moved back to the top", [&] { child.SetParent(nullptr); }},
      {"a behaviour added to an older object", [&] { parent.Add<Loud>(); }},
      {"a template copied", [&] { world.CreateCopy(prefab); }},
      {"a copy of an inactive object",
       [&] {
         other.SetActive(false);
         world.CreateCopy(other)->SetActive(true);
       }},
      {"a behaviour destroyed, the frame ended",
       [&] {
         // Needs the Loud that an earlier change added to `parent`; the pointer is dereferenced
         // unchecked.
         world.Destroy(*parent.Get<Loud>());
         Frames(1);
       }},
      {"an object destroyed, the frame not yet ended", [&] { world.Destroy(parent); }},
      {"the frame ended", [&] { Frames(1); }},
      {"a new object in a freed slot", [&] { Make("Late").Add<Loud>(); }},
  };
  for (const auto& [change, apply] : changes) {
    apply();
    ExpectListsRight(change);
  }
}

// A type searched for the first time late, after all the changes, lists the same as the walk.
TEST_F(FindBehavioursTest, AFirstSearchAfterChangesListsTheSameAsTheWalk) {
  SceneObject& parent = Make("Parent");
  Make("Child", &parent).Add<Loud>();
  SceneObject& doomed = Make("Doomed");
  doomed.Add<Loud>();
  world.Destroy(doomed);
  Frames(1);
  parent.Add<Loud>();
  // Four: `parent` and `child` each have the Recorder from Make and a Loud, which is a Recorder
  // too. Those of `doomed` went with the frame's end.
  ASSERT_EQ(world.FindBehaviours<Recorder>().size(), 4u) << "Recorder's list made now";
  // Falls between the making of the two lists: Recorder's has to be updated for it, while Loud's
  // is built from the state after it.
  parent.SetActive(false);
  ExpectListsRight("Loud's list made after Recorder's");
}

TEST_F(FindBehavioursTest, AnObjectDeactivatedHasLeftTheListsByItsDisabledHooks) {
  SceneObject& holder = world.CreateObject("Holder");
  std::vector<Recorder*> seen;
  Recorder& recorder = holder.Add<Recorder>();
  // Searches from within the deactivation itself, so the list must be up to date before the hooks
  // are called, not after SetActive has finished.
  recorder.onHook = [&seen](Recorder& self, std::string_view hook) {
    if (hook == "OnDisabled") seen = self.GetWorld().FindBehaviours<Recorder>();
  };
  holder.SetActive(false);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(world.FindBehaviours<Recorder>().empty());
}

// Every way of reading a tag agrees: the listing (by value and into a kept list), the first
// object and the count.
void ExpectTagged(const World& world, std::string_view tag, const Objects& expected,
                  Objects& kept) {
  // `kept` still holds the result of the caller's previous check, so the call must replace the
  // contents and not append to them.
  world.FindAllWithTag(tag, kept);
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(world.FindAllWithTag(tag), expected);
  EXPECT_EQ(world.CountWithTag(tag), static_cast<int>(expected.size()));
  EXPECT_EQ(world.FindWithTag(tag), expected.empty() ? nullptr : expected.front());
}

TEST_F(FindTest, TagListsFollowEveryChangeInCreationOrder) {
  SceneObject& a = world.CreateObject("A");
  SceneObject& holder = world.CreateObject("Holder");
  SceneObject& b = world.CreateObject("B", &holder);
  SceneObject& c = world.CreateObject("C");
  // Tagged in the reverse of creation order, so a list that merely appended would come out as c,
  // b, a.
  for (SceneObject* o : {&c, &b, &a}) o->SetTag("Enemy");
  Objects kept;
  ExpectTagged(world, "Enemy", {&a, &b, &c}, kept);

  // Leaving and coming back within one frame, then across a frame's end.
  holder.SetActive(false);
  ExpectTagged(world, "Enemy", {&a, &c}, kept);
  holder.SetActive(true);
  ExpectTagged(world, "Enemy", {&a, &b, &c}, kept);
  // Back after a frame's end, in the middle and at the front.
  for (const auto& [away, without] :
       {std::pair{&holder, Objects{&a, &c}}, std::pair{&a, Objects{&b, &c}}}) {
    // For `holder` it is its child `b` that leaves and returns; `holder` itself does not carry the
    // tag.
    away->SetActive(false);
    Frames(1);
    ExpectTagged(world, "Enemy", without, kept);
    away->SetActive(true);
    ExpectTagged(world, "Enemy", {&a, &b, &c}, kept);
  }

  // A change of tag moves only an active object; a sleeping one joins its new tag on waking.
  b.SetTag("Boss");
  ExpectTagged(world, "Enemy", {&a, &c}, kept);
  ExpectTagged(world, "Boss", {&b}, kept);
  c.SetActive(false);
  c.SetTag("Boss");
  ExpectTagged(world, "Boss", {&b}, kept);
  c.SetActive(true);
  ExpectTagged(world, "Boss", {&b, &c}, kept);
  b.SetTag("Enemy");
  // Moves `b` from one active place to another. Its place in the list comes from its creation, not
  // from where it stands in the tree.
  b.SetParent(nullptr);
  ExpectTagged(world, "Enemy", {&a, &b}, kept);

  world.Destroy(a);
  // A destroyed object is still listed until the frame ends.
  ExpectTagged(world, "Enemy", {&a, &b}, kept);
  Frames(1);
  ExpectTagged(world, "Enemy", {&b}, kept);
  SceneObject& d = world.CreateObject("D");
  d.SetTag("Enemy");
  // The template carries the tag too, but only `d` may join the list.
  world.CreateTemplate("Kept").SetTag("Enemy");
  ExpectTagged(world, "Enemy", {&b, &d}, kept);
  ExpectTagged(world, "Nobody", {}, kept);
}

TEST_F(FindTest, AKeptListIsFilledInPlace) {
  for (int i = 0; i < 8; ++i) world.CreateObject("Enemy").SetTag("Enemy");
  Objects kept;
  world.FindAllWithTag("Enemy", kept);
  // Eight entries shrink to seven, which fits the storage already there. A refill that built a new
  // vector and moved it in would change this address.
  SceneObject* const* storage = kept.data();
  world.FindWithTag("Enemy")->SetActive(false);
  world.FindAllWithTag("Enemy", kept);
  EXPECT_EQ(kept.size(), 7u);
  EXPECT_EQ(kept.data(), storage);
  world.FindAllWithTag("Nobody", kept);
  EXPECT_TRUE(kept.empty());
}

// What a behaviour does in its frame hook, or inside a walk over a tag, shows at once in every
// listing of the same frame.
TEST_F(FindTest, ChangesMadeDuringAFrameShowInTheSameFrame) {
  SceneObject& first = Make("First");
  SceneObject& second = world.CreateObject("Second");
  SceneObject& third = world.CreateObject("Third");
  for (SceneObject* o : {&first, &second, &third}) o->SetTag("Enemy");
  Objects duringFrame;
  // The two changes differ in timing: switching `second` off removes it at once, while the
  // destroyed `third` is still listed in the same hook.
  Rec(first).onHook = [&](Recorder&, std::string_view hook) {
    if (hook != "OnFrame") return;
    second.SetActive(false);
    world.Destroy(third);
    duringFrame = world.FindAllWithTag("Enemy");
  };
  Frames(1);
  EXPECT_EQ(duringFrame, (Objects{&first, &third})) << "a destroyed one stays until the end";
  // The hook refers to `third`, which is gone since the frame ended, so it must not run again.
  Rec(first).onHook = nullptr;
  Objects kept;
  ExpectTagged(world, "Enemy", {&first}, kept);

  second.SetActive(true);
  SceneObject& fourth = world.CreateObject("Fourth");
  fourth.SetTag("Enemy");
  Objects visited;
  // The walk would meet first, second, fourth. The visit to `first` switches `second` off before
  // its turn, so it is skipped; `fourth` changes its tag during its own visit, which must not
  // upset the walk.
  world.ForEachWithTag("Enemy", [&](SceneObject& o) {
    visited.push_back(&o);
    if (&o == &first) second.SetActive(false);
    if (&o == &fourth) o.SetTag("Boss");
  });
  EXPECT_EQ(visited, (Objects{&first, &fourth}));
  ExpectTagged(world, "Enemy", {&first}, kept);
  ExpectTagged(world, "Boss", {&fourth}, kept);
}

}  // namespace
}  // namespace engine
