// The changed-rows service on small frames of numbers: runs in order, the
// first frame whole, and a display's own idea of alike.
#include "backends/damage/changed_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace tuvonel::damage {
namespace {

constexpr int kWidth = 3;

// Five rows of three, each row's numbers its index; `changed` rows get a 9
// in their middle.
std::vector<int> frame(std::vector<int> changed = {}) {
  std::vector<int> f;
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < kWidth; ++column) f.push_back(row);
  for (int row : changed) f[static_cast<std::size_t>(row * kWidth + 1)] = 9;
  return f;
}

TEST(ChangedRows, AreTheRunsOfRowsThatDifferTopToBottom) {
  const std::vector<int> shown = frame();
  EXPECT_TRUE(changedRows<int>(shown, frame(), kWidth).empty());
  EXPECT_EQ(changedRows<int>(shown, frame({0, 2, 3}), kWidth), (std::vector<RowRun>{{0, 1}, {2, 2}}));
  EXPECT_EQ(changedRows<int>(shown, frame({4}), kWidth).back().last(), 4);
  EXPECT_EQ(changedRows<int>({}, frame(), kWidth), (std::vector<RowRun>{{0, 5}})) << "nothing shown yet";
}

TEST(ChangedRows, CountWhatTheDisplayShowsAlikeAsUnchanged) {
  const auto alikeUpToNine = [](int shown, int next) { return shown == next || next == 9; };
  EXPECT_TRUE(changedRows<int>(frame(), frame({1, 2}), kWidth, alikeUpToNine).empty());
  EXPECT_FALSE(sameRow<int>(frame(), 1, frame({2}), 2, kWidth, alikeUpToNine)) << "rows 1 and 2 differ";
  EXPECT_TRUE(sameRow<int>(frame({1}), 1, frame({1}), 1, kWidth));
}

}  // namespace
}  // namespace tuvonel::damage
