// The include rules on the real tree, and on small trees that break them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "layering/include_rules.h"
#include "scratch_folder.h"
#include "test_names.h"

namespace tuvonel::testing {
namespace {

namespace fs = std::filesystem;

// The table is read on the first call and shared by the tests after it. A missing or malformed
// table throws from here, in whichever test asks first.
const std::vector<Layer>& treeLayers() {
  static const std::vector<Layer> layers = readLayers(fs::path(TUVONEL_SOURCE_DIR) / "cmake/layers.txt");
  return layers;
}

TEST(IncludeRules, EveryIncludeOfTheSourceTreeRunsDown) {
  const std::vector<std::string> faults = forbiddenIncludes(TUVONEL_SOURCE_DIR, treeLayers());
  std::string all;
  // Joined into one message, so a single run shows every forbidden include and not just the first.
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// Rows are filled in field order. The fault is compared as a whole line, so a change to the
// wording in forbiddenIncludes has to be made in these rows as well.
struct BrokenTree {
  std::string name;
  std::string file;      // written with one include
  std::string includes;  // the header it includes (made to exist), in quotes or <angles>
  std::string fault;     // what the rules say, or "" when it is allowed
};

class IncludeRulesOn : public ::testing::TestWithParam<BrokenTree> {};

// Each case builds a tree of one source and at most one header, then checks it against the real
// table. The header includes nothing, so a fault can come only from the source's own include or
// from a folder without a row.
TEST_P(IncludeRulesOn, NamesTheFileThatBreaksThem) {
  const BrokenTree& tree = GetParam();
  ScratchFolder folder({.prefix = "tuvonel-layering", .enter = false});
  // The parent folders come first because a file stream does not create them. The stream is a
  // temporary that closes at the end of its statement, so the text is on disk before the check
  // reads it.
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((folder.path() / file).parent_path());
    std::ofstream(folder.path() / file) << text;
  };
  const bool angle = tree.includes.starts_with('<');
  // Takes off the angle brackets: "<vector>" has 8 characters, and the 6 from position 1 are
  // "vector".
  const std::string header = angle ? tree.includes.substr(1, tree.includes.size() - 2) : tree.includes;
  // Two kinds of header must not be made. One starting with "../" would land outside the scratch
  // folder, and a file named vector in the tree would no longer count as the system's own.
  if (!header.starts_with("../") && header != "vector") {
    // A bare name is made beside the including file.
    const bool bare = header.find('/') == std::string::npos;
    // For tests/support/pty_session.cpp the bare pty_session.h becomes
    // tests/support/pty_session.h, the place where forbiddenIncludes looks for it.
    write(bare ? (fs::path(tree.file).parent_path() / header).string() : header, "#pragma once\n");
  }
  // The include is the first line of the file, hence the ":1:" in the expected faults.
  write(tree.file, "#include " + (angle ? tree.includes : "\"" + header + "\"") + "\nint x;\n");

  // The tree's own table, so that a case fails when the table changes the rule.
  const std::vector<std::string> faults = forbiddenIncludes(folder.path(), treeLayers());
  if (tree.fault.empty()) {
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
  } else {
    // Has to stop the test when it fails, since front() on an empty list is undefined.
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
    {"an angle include of a tree header", "menus/menu_loop.cpp", "<console/machine/machine.h>",
     "menus/menu_loop.cpp:1: includes <console/machine/machine.h>, which menus/ may not include"},
    {"start up into a menu's internals", "start_up/start_up.cpp", "menus/menu_files.h",
     "start_up/start_up.cpp:1: includes \"menus/menu_files.h\", which start_up/ may not include"},
    {"the machine up into the console", "console/machine/printer.cpp", "console/console.h",
     "console/machine/printer.cpp:1: includes \"console/console.h\", which console/machine/ may not include"},
    {"a tool into start up", "tools/screenshots/screenshots_main.cpp", "start_up/start_up.h",
     "tools/screenshots/screenshots_main.cpp:1: includes \"start_up/start_up.h\", which tools/screenshots/ may not include"},
    {"the tests' support into the program", "tests/support/pty_session.cpp", "menus/main_menu.h",
     "tests/support/pty_session.cpp:1: includes \"menus/main_menu.h\", which tests/support/ may not include"},
    {"the keys into the pictures", "backends/keys/bios_keys.cpp", "<backends/pixels/picture.h>",
     "backends/keys/bios_keys.cpp:1: includes <backends/pixels/picture.h>, which backends/keys/ may not include"},
    {"menus down to the console operations", "menus/menu_loop.cpp", "console/console.h", ""},
    {"the system's own header", "menus/menu_loop.cpp", "<vector>", ""},
    {"a bare name beside the file", "tests/support/pty_session.cpp", "pty_session.h", ""},
    {"the console into the machine", "console/console.cpp", "<console/machine/machine.h>", ""},
    {"a display into the machine", "backends/terminal/terminal_host.cpp", "console/machine/machine.h", ""},
    {"tests anywhere", "tests/x_test.cpp", "console/machine/machine.h", ""},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Trees, IncludeRulesOn, ::testing::ValuesIn(kTrees), CaseNamed{});

TEST(LayerTable, AMalformedLineIsRefusedNamingIt) {
  const std::string bad[] = {"menus menus/menu_loop.h\n", "tests/ * console/\n"};
  for (const std::string& text : bad)
    EXPECT_THROW(parseLayers("# a comment\nfont/ console/\n" + text), std::runtime_error) << text;
  // Covers what the parser must pass over: repeated spaces, a comment after the items, and a blank
  // line, which adds no row. Two rows remain.
  const std::vector<Layer> layers = parseLayers("font/   console/console.h  # why\n\nbackends/x/ *\n");
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].mayInclude, std::vector<std::string>{"console/console.h"});
  EXPECT_TRUE(allows(layers[1], "menus/anything.h"));
}

// A row for a renamed or deleted folder would otherwise go unnoticed, as it simply matches no
// file.
TEST(LayerTable, EveryRowNamesFoldersAndHeadersThatExist) {
  for (const Layer& layer : treeLayers()) {
    EXPECT_TRUE(fs::is_directory(fs::path(TUVONEL_SOURCE_DIR) / layer.folder)) << layer.folder;
    for (const std::string& item : layer.mayInclude)
      if (item != "*")
        EXPECT_TRUE(fs::exists(fs::path(TUVONEL_SOURCE_DIR) / item)) << layer.folder << " names " << item;
  }
}

// The build's side of the same table: each target's include folder shows
// what its row allows and what those headers need to compile, nothing more.
TEST(IncludeViews, EachShowsItsRowAndWhatItsHeadersNeedNothingMore) {
  const fs::path root = TUVONEL_SOURCE_DIR;
  const fs::path views = fs::path(TUVONEL_BINARY_DIR) / "include-views";
  ASSERT_TRUE(fs::is_directory(views));
  int checked = 0;
  for (const fs::directory_entry& view : fs::directory_iterator(views)) {
    // The .layer file in each view names the row the view was built for; an absent or empty one
    // fails the read below.
    std::ifstream in(view.path() / ".layer");
    std::string folder;
    ASSERT_TRUE(in >> folder) << view.path();
    const Layer* layer = layerOf(treeLayers(), folder);
    // layerOf falls back to a shorter folder when the exact row is gone, so a view for console/x/
    // could be judged by the row of console/. Comparing the folders rules that out.
    ASSERT_TRUE(layer && layer->folder == folder) << view.path();
    // What the row allows, and every tree header those reach.
    std::set<std::string> reachable;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
      const std::string relative = fs::relative(it->path(), root).generic_string();
      // Keeps headers inside build folders, where the views may lie themselves, from being taken
      // for headers of the tree.
      if (it->is_directory() && (relative.starts_with("build") || relative.starts_with("."))) {
        it.disable_recursion_pending();
        continue;
      }
      // Starts from each header the row allows and adds its closure: if an allowed header includes
      // one the row does not name, the view may show that one too, or the first would not compile.
      if (it->is_regular_file() && it->path().extension() == ".h" && allows(*layer, relative))
        for (const std::string& header : includeClosure(root, relative)) reachable.insert(header);
    }
    // A folder in a view may be a link into the source tree, and by default the walk would not
    // enter it.
    for (auto it = fs::recursive_directory_iterator(view.path(), fs::directory_options::follow_directory_symlink);
         it != fs::recursive_directory_iterator(); ++it) {
      // Worked out from the text of the paths alone. fs::relative would resolve links first and
      // could give a path in the source tree instead of the name the view shows.
      const std::string shown = it->path().lexically_relative(view.path()).generic_string();
      if (it->is_regular_file() && it->path().extension() == ".h")
        EXPECT_TRUE(reachable.contains(shown))
            << view.path().filename() << " shows " << shown << ", which " << folder << " may not include";
    }
    // The other direction: a header the row names by itself has to be present in the view. Items
    // that are folders are not checked here.
    for (const std::string& item : layer->mayInclude)
      if (!item.ends_with('/'))
        EXPECT_TRUE(fs::exists(view.path() / item)) << view.path().filename() << " lacks " << item;
    ++checked;
  }
  // With no views at all the loop checks nothing, and the test would pass without having tested
  // anything.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace tuvonel::testing
