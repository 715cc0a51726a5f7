// The steps the menu screens share: the lock loop, which reads the stored count again before
// each comparison and never walks past the locks it has.

#include "menus/MenuSteps.h"

#include <limits>

#include "MenuFixture.h"

namespace game {
namespace {

class MenuStepsTest : public MenuTest {
 protected:
  // Opens the locks against a count that reads `value` and tallies the reads.
  int ReadsToOpen(int value) {
    int reads = 0;
    OpenLocksBelow(locks, [&] {
      ++reads;
      return value;
    });
    return reads;
  }

  std::vector<engine::ObjectRef> locks = MakeObjects("Lock", 6, true);
};

TEST_F(MenuStepsTest, ACountFarPastTheLocksOpensThemAllAndStopsAtTheLast) {
  for (const int count : {6, 7, 10'000'000, std::numeric_limits<int>::max()}) {
    for (const auto& lock : locks) lock->SetActive(true);
    const int reads = ReadsToOpen(count);
    EXPECT_EQ(ActiveFlags(locks), std::vector<bool>(6, false)) << count;
    EXPECT_EQ(reads, 6) << "a count of " << count << " read before each of the six locks only";
  }
}

TEST_F(MenuStepsTest, TheCountIsReadBeforeEveryComparison) {
  int reads = 0;
  // Falls from 6 to 2 as the loop goes: the third comparison already sees 2.
  OpenLocksBelow(locks, [&] { return ++reads <= 2 ? 6 : 2; });
  EXPECT_EQ(ActiveFlags(locks), (std::vector<bool>{false, false, true, true, true, true}));
  EXPECT_EQ(reads, 3);
}

TEST_F(MenuStepsTest, NoCountOpensNoLock) {
  for (const int count : {0, -5}) {
    EXPECT_EQ(ReadsToOpen(count), 1);
    EXPECT_EQ(ActiveFlags(locks), std::vector<bool>(6, true)) << count;
  }
}

}  // namespace
}  // namespace game
