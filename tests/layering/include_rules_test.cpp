// The include rules on the real tree, and on small trees that break them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layering/include_rules.h"
#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::testing {
namespace {

namespace fs = std::filesystem;

TEST(IncludeRules, EveryIncludeOfTheSourceTreeRunsDown) {
  const std::vector<std::string> faults = forbiddenIncludes(TUVONEL_SOURCE_DIR);
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

struct BrokenTree {
  std::string name;
  std::string file;      // written with one include
  std::string includes;  // the header it includes (made to exist)
  std::string fault;     // what the rules say, or "" when it is allowed
};

class IncludeRulesOn : public ::testing::TestWithParam<BrokenTree> {};

TEST_P(IncludeRulesOn, NamesTheFileThatBreaksThem) {
  const BrokenTree& tree = GetParam();
  ScratchFolder folder({.prefix = "tuvonel-layering", .enter = false});
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((folder.path() / file).parent_path());
    std::ofstream(folder.path() / file) << text;
  };
  if (!tree.includes.starts_with("../")) write(tree.includes, "#pragma once\n");
  write(tree.file, "#include \"" + tree.includes + "\"\nint x;\n");

  const std::vector<std::string> faults = forbiddenIncludes(folder.path());
  if (tree.fault.empty()) {
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
  } else {
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults.front(), tree.fault);
  }
}

// clang-format off
const BrokenTree kTrees[] = {
    {"menus into the machine", "menus/menu_loop.cpp", "console/machine/machine.h",
     "menus/menu_loop.cpp:1: includes \"console/machine/machine.h\", which menus/ may not include"},
    {"menus into a display", "menus/menu_loop.cpp", "backends/terminal/cell_writer.h",
     "menus/menu_loop.cpp:1: includes \"backends/terminal/cell_writer.h\", which menus/ may not include"},
    {"viewer up into the menus", "viewer/view_file.cpp", "menus/main_menu.h",
     "viewer/view_file.cpp:1: includes \"menus/main_menu.h\", which viewer/ may not include"},
    {"shared up into the font loader", "shared/error_stop.cpp", "font/load_font.h",
     "shared/error_stop.cpp:1: includes \"font/load_font.h\", which shared/ may not include"},
    {"console up into start up", "console/console.cpp", "start_up/start_up.h",
     "console/console.cpp:1: includes \"start_up/start_up.h\", which console/ may not include"},
    {"a display into the menus", "backends/window/window_host.cpp", "menus/menu_files.h",
     "backends/window/window_host.cpp:1: includes \"menus/menu_files.h\", which backends/window/ may not include"},
    {"a folder relative path", "font/load_font.cpp", "../console/machine/machine.h",
     "font/load_font.cpp:1: includes \"../console/machine/machine.h\", which is not a path from the source root"},
    {"a folder no rule covers", "gadgets/gadget.cpp", "console/console.h",
     "gadgets/gadget.cpp: in no folder of the include rules"},
    {"menus down to the console operations", "menus/menu_loop.cpp", "console/console.h", ""},
    {"a display into the machine", "backends/terminal/terminal_host.cpp", "console/machine/machine.h", ""},
    {"tests anywhere", "tests/x_test.cpp", "console/machine/machine.h", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Trees, IncludeRulesOn, ::testing::ValuesIn(kTrees), CaseNamed{});

}  // namespace
}  // namespace tuvonel::testing
