// Finding objects by name, by path and by tag.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using FindTest = WorldTest;
using Objects = std::vector<SceneObject*>;

TEST_F(FindTest, FindByNameReturnsTheFirstActiveObjectInCreationOrder) {
  SceneObject& holder = world.CreateObject("Holder");
  SceneObject& first = world.CreateObject("Enemy", &holder);
  SceneObject& second = world.CreateObject("Enemy");
  SceneObject& third = world.CreateObject("Enemy");

  EXPECT_EQ(world.Find("Enemy"), &first);
  holder.SetActive(false);
  EXPECT_EQ(world.Find("Enemy"), &second);
  second.SetActive(false);
  EXPECT_EQ(world.Find("Enemy"), &third);
  third.SetActive(false);
  EXPECT_EQ(world.Find("Enemy"), nullptr);
  EXPECT_EQ(world.Find("Nobody"), nullptr);
  EXPECT_EQ(world.Find(""), nullptr);
}

TEST_F(FindTest, CreationOrderHoldsWhenAFreedSlotIsReused) {
  SceneObject& doomed = world.CreateObject("Doomed");
  SceneObject& early = world.CreateObject("Enemy");
  world.Destroy(doomed);
  Frames(1);
  SceneObject& late = world.CreateObject("Enemy");
  ASSERT_LT(ObjectRef(late).Id().index, ObjectRef(early).Id().index)
      << "the test needs the later object in the lower slot";
  late.SetTag("Boss");
  early.SetTag("Boss");

  EXPECT_EQ(world.Find("Enemy"), &early);
  EXPECT_EQ(world.FindWithTag("Boss"), &early);
  EXPECT_EQ(world.FindAllWithTag("Boss"), (Objects{&early, &late}));
  EXPECT_EQ(world.Objects(), (Objects{&early, &late}));
}

TEST_F(FindTest, FindByPathStartsAtARootObject) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& arm = world.CreateObject("Arm", &root);
  SceneObject& hand = world.CreateObject("Hand", &arm);

  struct Case {
    const char* path;
    SceneObject* found;
  };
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
  SceneObject& holder = world.CreateObject("Holder");
  world.CreateObject("Panel", &holder);
  world.CreateObject("Panel");
  SceneObject& root = world.CreateObject("Panel");
  SceneObject& button = world.CreateObject("Button", &root);

  EXPECT_EQ(world.Find("Panel/Button"), &button);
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
  holder.SetActive(false);
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{&c, &d}));
  EXPECT_EQ(world.FindWithTag("Enemy"), &c);

  world.Destroy(c);
  Frames(1);
  SceneObject& e = world.CreateObject("E");  // takes the slot `c` left
  e.SetTag("Enemy");
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{&d, &e}));
  EXPECT_TRUE(world.FindAllWithTag("Nobody").empty());
  EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
}

// Every way of reading a tag agrees: the listing (by value and into a kept list), the first
// object and the count.
void ExpectTagged(const World& world, std::string_view tag, const Objects& expected,
                  Objects& kept) {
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
  b.SetParent(nullptr);
  ExpectTagged(world, "Enemy", {&a, &b}, kept);

  world.Destroy(a);
  ExpectTagged(world, "Enemy", {&a, &b}, kept);
  Frames(1);
  ExpectTagged(world, "Enemy", {&b}, kept);
  SceneObject& d = world.CreateObject("D");
  d.SetTag("Enemy");
  world.CreateTemplate("Kept").SetTag("Enemy");
  ExpectTagged(world, "Enemy", {&b, &d}, kept);
  ExpectTagged(world, "Nobody", {}, kept);
}

TEST_F(FindTest, AKeptListIsFilledInPlace) {
  for (int i = 0; i < 8; ++i) world.CreateObject("Enemy").SetTag("Enemy");
  Objects kept;
  world.FindAllWithTag("Enemy", kept);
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
  Rec(first).onHook = [&](Recorder&, std::string_view hook) {
    if (hook != "OnFrame") return;
    second.SetActive(false);
    world.Destroy(third);
    duringFrame = world.FindAllWithTag("Enemy");
  };
  Frames(1);
  EXPECT_EQ(duringFrame, (Objects{&first, &third})) << "a destroyed one stays until the end";
  Rec(first).onHook = nullptr;
  Objects kept;
  ExpectTagged(world, "Enemy", {&first}, kept);

  second.SetActive(true);
  SceneObject& fourth = world.CreateObject("Fourth");
  fourth.SetTag("Enemy");
  Objects visited;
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
