// The viewer fixture: a line that is not exactly 80 printable characters
// would wrap or pad in one viewer and not the other, and repeated lines
// would let a viewer's redraw skip rows: either makes the comparison unfair.
#include "bench/fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace tuvonel::bench {
namespace {

TEST(FixtureLine, EveryLineIsEightyPrintableCharactersAndUnique) {
  std::set<std::string> seen;
  for (int i = 0; i < kFixtureLines; ++i) {
    const std::string line = fixtureLine(i);
    SCOPED_TRACE(line);
    ASSERT_EQ(line.size(), 80u);
    for (char c : line) ASSERT_TRUE(c >= 0x20 && c < 0x7F);
    EXPECT_NE(line.back(), ' ');
    // The harness checks where a viewer stands by a line's first 20 characters.
    EXPECT_TRUE(seen.insert(line.substr(0, 20)).second);
  }
}

}  // namespace
}  // namespace tuvonel::bench
