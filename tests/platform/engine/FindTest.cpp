// Finding objects by name, by path and by tag.

#include <string>
#include <vector>

#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

using FindTest = WorldTest;
using Objects = std::vector<SceneObject*>;

// Checks the lookups by name, path and tag, which share two rules: only objects active in the
// hierarchy are found, and matches come in creation order. Single lookups give the first match or
// null, and FindAllWithTag gives a list that may be empty. The tests switch objects off, directly
// or through a parent, and reuse freed slots to show that neither the slot nor the order of
// tagging decides the result.
TEST_F(FindTest, FindByNameReturnsTheFirstActiveObjectInCreationOrder) {
  SceneObject& holder = world.CreateObject("Holder");
  SceneObject& first = world.CreateObject("Enemy", &holder);
  SceneObject& second = world.CreateObject("Enemy");
  SceneObject& third = world.CreateObject("Enemy");

  EXPECT_EQ(world.Find("Enemy"), &first);
  // Takes the first Enemy out through its parent, though its own active flag stays on.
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
  // Doomed was created before early, so the slot it frees is the lower one, which late then takes.
  world.Destroy(doomed);
  Frames(1);
  SceneObject& late = world.CreateObject("Enemy");
  // If slots were handed out differently, the checks below would pass without proving anything.
  ASSERT_LT(ObjectRef(late).Id().index, ObjectRef(early).Id().index)
      << "the test needs the later object in the lower slot";
  // Tagged before early on purpose, so the order of tagging is not the order expected either.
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
  // A bare name matches at any depth, as Hand does. With a slash, the first part must be a root,
  // so Arm/Hand fails, and each later part a direct child of the one before, so Root/Hand fails.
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
  // This root Panel has no Button, so the search must go on to the next root instead of stopping
  // here.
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
  // B drops out with its parent, though B itself was never switched off.
  holder.SetActive(false);
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{&c, &d}));
  EXPECT_EQ(world.FindWithTag("Enemy"), &c);

  world.Destroy(c);
  Frames(1);
  SceneObject& e = world.CreateObject("E");  // takes the slot `c` left
  e.SetTag("Enemy");
  // The new object sits in a lower slot than D but was created later, so it comes second.
  EXPECT_EQ(world.FindAllWithTag("Enemy"), (Objects{&d, &e}));
  EXPECT_TRUE(world.FindAllWithTag("Nobody").empty());
  EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
}

}  // namespace
}  // namespace engine
