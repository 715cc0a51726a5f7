/*
 * Checks which dots a minimap lists for a world and where it puts them. Each test places a
 * followed object and some tagged enemies, then compares the whole list from ListDots, so the
 * order counts too: the followed object's dot first, then the enemies. Positions are offsets from
 * the followed object over x and z, scaled by radius over range, which with the fixture's values
 * is 2 / 50 = 0.04 per world unit. Most tests never step the world, so they read the map in the
 * same frame as the change. The last two cover the layer mask and the registered fields.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapDots.h"

namespace minimap {

// Found by the test framework beside Dot.
inline void PrintTo(const Dot& dot, std::ostream* out) {
  // Indexed by the enum's value, so the names must keep the order of Dot::Kind, and a new kind
  // needs its entry here.
  const char* kinds[] = {"followed", "enemy", "beyond"};
  *out << kinds[static_cast<int>(dot.kind)] << " (" << dot.position.x << ", " << dot.position.y
       << ")";
}

namespace {

using Kind = Dot::Kind;

// A map panel following a player at (10, 5, 20), showing 50 world units on a radius of 2.
class MinimapTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The player stands away from the origin, so a map that used world positions instead of offsets
  // would fail the tests.
  MinimapTest() {
    engine::AddRegisteredTypes(registry);
    world.SetErrorSink([this](std::string_view line) { errors.emplace_back(line); });
    player.GetTransform().SetPosition({10.0f, 5.0f, 20.0f});
    map.target = &player;
    map.range = 50.0f;
    map.radius = 2.0f;
  }

  void TearDown() override {
    for (const std::string& line : errors) ADD_FAILURE() << "unexpected error line: " << line;
  }

  // The offset is added to the player's position at the time of the call. The tag is what puts the
  // object on the map, whatever its layer.
  engine::SceneObject& Enemy(glm::vec3 offset, int layer = 0) {
    engine::SceneObject& enemy = world.CreateObject("Enemy");
    enemy.SetTag("Enemy");
    enemy.SetLayer(layer);
    enemy.GetTransform().SetPosition(player.GetTransform().Position() + offset);
    return enemy;
  }

  std::vector<Dot> Dots() const { return ListDots(world, map); }

  static constexpr Dot kCentre{Kind::Followed, {0.0f, 0.0f}};

  // Declared before the world so that it is destroyed after it: the error sink holds this fixture
  // and may still be called while the world goes down.
  std::vector<std::string> errors;
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::SceneObject& player = world.CreateObject("Player");
  Minimap& map = world.CreateObject("map").Add<Minimap>();
};

TEST_F(MinimapTest, FollowedObjectAloneIsTheCentreDot) {
  EXPECT_EQ(Dots(), std::vector<Dot>{kCentre});
}

struct EnemyCase {
  const char* name;
  glm::vec3 offset;  // from the player
  int layer;
  uint32_t mask;
  std::optional<glm::vec2> dot;  // none: not drawn
  Kind kind = Kind::Enemy;

  // Makes a failing case print its name instead of the raw bytes of the struct.
  friend void PrintTo(const EnemyCase& c, std::ostream* out) { *out << c.name; }
};

class MinimapEnemyTest : public MinimapTest, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(MinimapEnemyTest, EnemyDotIsTopDownAndScaledToTheRadius) {
  const EnemyCase& c = GetParam();
  map.settings.layerMask = c.mask;
  Enemy(c.offset, c.layer);
  std::vector<Dot> expected{kCentre};
  if (c.dot) expected.push_back({c.kind, *c.dot});
  EXPECT_EQ(Dots(), expected);
}

constexpr uint32_t kAll = MinimapSettings::kAllLayers;

// At 0.04 per unit, InRange gives 25 * 0.04 = 1 and -10 * 0.04 = -0.4. OnTheEdge is exactly 50
// away and still counts as an enemy in range. OutOfRange is sqrt(40^2 + 40^2), about 56.6, away,
// so its direction (0.707, 0.707) is multiplied by the radius 2 to give 1.414 on both axes. The
// three layer cases expect the same 5 * 0.04 = 0.2 under different masks. The lambda at the end
// names the tests, so case names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinimapEnemyTest,
    ::testing::Values(
        // Height does not count; x and z map to the map's two axes.
        EnemyCase{"InRange", {25.0f, 90.0f, -10.0f}, 0, kAll, glm::vec2(1.0f, -0.4f)},
        EnemyCase{"OnTheEdge", {0.0f, 0.0f, -50.0f}, 0, kAll, glm::vec2(0.0f, -2.0f)},
        // Within range on each axis but not in distance: on the rim, pointing its way.
        EnemyCase{"OutOfRange",
                  {40.0f, 0.0f, 40.0f},
                  0,
                  kAll,
                  glm::vec2(1.41421356f, 1.41421356f),
                  Kind::Beyond},
        EnemyCase{"FarAway", {0.0f, 3.0f, -5000.0f}, 0, kAll, glm::vec2(0.0f, -2.0f), Kind::Beyond},
        // The mask picks the ground the map draws; the enemies show on any layer.
        EnemyCase{"LayerInMask", {5.0f, 0.0f, 0.0f}, 31, 1u << 31, glm::vec2(0.2f, 0.0f)},
        EnemyCase{"LayerNotInMask", {5.0f, 0.0f, 0.0f}, 30, 1u << 31, glm::vec2(0.2f, 0.0f)},
        EnemyCase{
            "EmptyMask", {5.0f, 0.0f, 0.0f}, 0, MinimapSettings::kNoLayers, glm::vec2(0.2f, 0.0f)}),
    [](const ::testing::TestParamInfo<EnemyCase>& c) { return std::string(c.param.name); });

// Three dots are the player's and both enemies'; the player's own layer is outside the empty mask
// as well.
TEST_F(MinimapTest, AnEmptyMaskInFlightStillShowsEveryEnemy) {
  map.settings.layerMask = MinimapSettings::kNoLayers;
  player.SetLayer(0);
  Enemy({1.0f, 0.0f, 1.0f}, 0);
  Enemy({2.0f, 0.0f, 2.0f}, 7);
  EXPECT_EQ(Dots().size(), 3u);
}

TEST_F(MinimapTest, InactiveOrUntaggedObjectsAreNotDrawn) {
  Enemy({1.0f, 0.0f, 0.0f}).SetActive(false);
  engine::SceneObject& group = world.CreateObject("Group");
  // This enemy stays active itself; only its parent is switched off.
  Enemy({2.0f, 0.0f, 0.0f}).SetParent(&group);
  group.SetActive(false);
  // One unit from the player and well in range, so only the missing tag keeps it off the map.
  world.CreateObject("Crate").GetTransform().SetPosition({11.0f, 5.0f, 20.0f});
  EXPECT_EQ(Dots(), std::vector<Dot>{kCentre});
}

TEST_F(MinimapTest, DestroyedEnemyLeavesTheMap) {
  engine::SceneObject& enemy = Enemy({5.0f, 0.0f, 0.0f});
  // No step follows, so the dot must go at once and not when the frame ends.
  world.Destroy(enemy);
  EXPECT_EQ(Dots(), std::vector<Dot>{kCentre});
}

TEST_F(MinimapTest, NothingIsDrawnWithoutAnActiveFollowedObject) {
  // In range, so an empty list shows that enemies are dropped along with the missing centre.
  Enemy({5.0f, 0.0f, 0.0f});
  player.SetActive(false);
  EXPECT_TRUE(Dots().empty());
  player.SetActive(true);
  world.Destroy(player);
  EXPECT_TRUE(Dots().empty()) << "destroyed this frame";
  // Until this step the map's reference may still lead to the destroyed player; afterwards it must
  // test false.
  world.Step(kFrame);
  EXPECT_FALSE(map.target);
  EXPECT_TRUE(Dots().empty()) << "gone";
}

// The target carries the enemy tag, so without an exclusion it would be listed a second time at
// (0, 0). The player, no longer followed and without the tag, gives no dot.
TEST_F(MinimapTest, FollowedEnemyIsNotItsOwnDot) {
  map.target = &Enemy({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(Dots(), std::vector<Dot>{kCentre});
}

// The enemy is 30 from the player and the bike 20 the same way, which leaves 10 * 0.04 = 0.4;
// measured from the player it would be 1.2.
TEST_F(MinimapTest, DotsFollowTheNewTarget) {
  Enemy({30.0f, 0.0f, 0.0f});
  engine::SceneObject& bike = world.CreateObject("Bike");
  bike.GetTransform().SetPosition(player.GetTransform().Position() + glm::vec3(20.0f, 0.0f, 0.0f));
  map.target = &bike;
  EXPECT_EQ(Dots(), (std::vector<Dot>{kCentre, {Kind::Enemy, {0.4f, 0.0f}}}));
}

TEST_F(MinimapTest, NoRangeDrawsNoEnemyButASmallOneDoes) {
  Enemy({0.0f, 0.0f, 0.0f});  // on the followed object: no distance to divide by
  Enemy({0.25f, 0.0f, 0.0f});
  // With no range even the enemy at distance zero is left out. At 0.5 the scale is 2 / 0.5 = 4, so
  // 0.25 lands at 1.
  map.range = 0.0f;
  EXPECT_EQ(Dots(), std::vector<Dot>{kCentre});
  map.range = 0.5f;
  EXPECT_EQ(Dots(),
            (std::vector<Dot>{kCentre, {Kind::Enemy, {0.0f, 0.0f}}, {Kind::Enemy, {1.0f, 0.0f}}}));
}

TEST(MinimapSettingsTest, ShowsExactlyTheLayersOfItsMask) {
  MinimapSettings settings;
  for (int layer = 0; layer < engine::SceneObject::kLayerCount; ++layer) {
    EXPECT_TRUE(settings.Shows(layer)) << layer;
  }
  settings.layerMask = (1u << 0) | (1u << 9);
  EXPECT_TRUE(settings.Shows(0));
  EXPECT_TRUE(settings.Shows(9));
  EXPECT_FALSE(settings.Shows(1));
  EXPECT_FALSE(settings.Shows(8));
  // Neither -1 nor 32 is a bit of a 32-bit mask, and shifting by either is undefined in C++, so
  // both must give false without reaching a shift.
  EXPECT_FALSE(settings.Shows(-1));
  EXPECT_FALSE(settings.Shows(32));
}

TEST_F(MinimapTest, RegisteredWithItsFields) {
  const engine::TypeInfo* type = registry.Find("Minimap");
  ASSERT_NE(type, nullptr);
  struct Expected {
    const char* name;
    engine::FieldKind kind;
  };
  for (const Expected& field :
       {Expected{"target", engine::FieldKind::Object}, Expected{"range", engine::FieldKind::Float},
        Expected{"radius", engine::FieldKind::Float}}) {
    const engine::FieldInfo* info = type->FindField(field.name);
    ASSERT_NE(info, nullptr) << field.name;
    EXPECT_EQ(info->type.kind, field.kind) << field.name;
  }
  std::unique_ptr<engine::Behaviour> made = type->make();
  // A cast to a reference throws if the registry made some other type, so the checks below never
  // run on a wrong object.
  auto& fresh = dynamic_cast<Minimap&>(*made);
  EXPECT_EQ(fresh.settings.layerMask, MinimapSettings::kAllLayers);
  // Writes through the registered field and reads the member back, which shows that the name is
  // bound to the right member and not just to one of the right kind.
  type->FindField("target")->set(fresh, {engine::ObjectRef(player)});
  EXPECT_EQ(fresh.target, engine::ObjectRef(player));
}

}  // namespace
}  // namespace minimap
