#include "layering/include_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <string_view>

namespace tuvonel::testing {
namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string_view folder;
  std::vector<std::string_view> mayInclude;  // a folder ("x/") or one header
};

// clang-format off
#define TUVONEL_CONSOLE_API "console/console.h", "console/machine/glyph_geometry.h"
#define TUVONEL_SHARED_API "shared/error_stop.h", "shared/program_state.h"
const Layer kLayers[] = {
    // The program, from the top down: each sees the public headers below it,
    // and of the console only its operations.
    {"start_up/", {"start_up/", "menus/main_menu.h", "font/load_font.h",
                   "viewer/view_file.h", TUVONEL_SHARED_API, TUVONEL_CONSOLE_API}},
    {"menus/",    {"menus/", "font/load_font.h", "viewer/view_file.h", TUVONEL_SHARED_API, TUVONEL_CONSOLE_API}},
    {"font/",     {"font/", TUVONEL_SHARED_API, TUVONEL_CONSOLE_API}},
    {"viewer/",   {"viewer/", TUVONEL_SHARED_API, TUVONEL_CONSOLE_API}},
    {"shared/",   {"shared/", TUVONEL_CONSOLE_API}},
    // The emulated PC knows nothing above it.
    {"console/",  {"console/"}},
    // The displays present the whole machine and start the program.
    {"backends/damage/",   {"backends/damage/"}},
    {"backends/keys/",     {"backends/keys/", "console/"}},
    {"backends/pixels/",   {"backends/pixels/", "backends/damage/", "console/"}},
    {"backends/common/",   {"backends/common/", "console/", "start_up/start_up.h"}},
    {"backends/headless/", {"backends/headless/", "console/", "start_up/start_up.h"}},
    {"backends/terminal/", {"backends/terminal/", "backends/common/", "backends/damage/", "backends/keys/",
                            "backends/pixels/", "console/", "start_up/start_up.h"}},
    {"backends/window/",   {"backends/window/", "backends/common/", "backends/damage/", "backends/keys/",
                            "backends/pixels/", "console/", "start_up/start_up.h"}},
    {"backends/web/",      {"backends/web/", "backends/damage/", "backends/keys/", "backends/pixels/", "console/",
                            "start_up/start_up.h"}},
    // Tools run at build time.
    {"tools/fontconv/",    {"tools/fontconv/", "console/machine/code_page_437.h", "console/machine/default_charset.h",
                            "console/machine/glyph_geometry.h"}},
    {"tools/screenshots/", {"tools/screenshots/", "backends/headless/", "backends/pixels/", "console/"}},
};
#undef TUVONEL_CONSOLE_API
#undef TUVONEL_SHARED_API
// Folders that may include anything: they test, measure or fuzz the rest.
const std::string_view kUnruled[] = {"tests/", "bench/", "fuzz/", "library/", "docs/", "packaging/"};
// clang-format on

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool allows(const Layer& layer, std::string_view header) {
  return std::any_of(layer.mayInclude.begin(), layer.mayInclude.end(), [&](std::string_view allowed) {
    return allowed.ends_with('/') ? startsWith(header, allowed) : header == allowed;
  });
}

const Layer* layerOf(std::string_view file) {
  const Layer* found = nullptr;
  for (const Layer& layer : kLayers)
    if (startsWith(file, layer.folder) && (!found || layer.folder.size() > found->folder.size())) found = &layer;
  return found;
}

bool isSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".cc" || ext == ".hpp";
}

// Build folders, the web tests' packages, git's own.
bool skipped(const std::string& relative) {
  if (startsWith(relative, "build") || startsWith(relative, ".")) return true;
  if (relative.find("node_modules/") != std::string::npos) return true;
  return std::any_of(std::begin(kUnruled), std::end(kUnruled),
                     [&](std::string_view folder) { return startsWith(relative, folder); });
}

}  // namespace

std::vector<std::string> forbiddenIncludes(const fs::path& root) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> faults;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    if (it->is_directory() && skipped(relative + "/")) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !isSource(it->path()) || skipped(relative)) continue;
    const Layer* layer = layerOf(relative);
    if (!layer) {
      faults.push_back(relative + ": in no folder of the include rules");
      continue;
    }
    std::ifstream in(it->path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string header = match[1];
      const std::string where = relative + ":" + std::to_string(number) + ": includes \"" + header + "\"";
      // A header made at configure time has its template beside its sources.
      if (!fs::is_regular_file(root / header) && !fs::is_regular_file(root / (header + ".in")))
        faults.push_back(where + ", which is not a path from the source root");
      else if (!allows(*layer, header))
        faults.push_back(where + ", which " + std::string(layer->folder) + " may not include");
    }
  }
  std::sort(faults.begin(), faults.end());
  return faults;
}

}  // namespace tuvonel::testing
