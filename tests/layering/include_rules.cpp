/*
 * Checks the includes of a source tree against a table of which folder may include what. The
 * table's text becomes rows, and forbiddenIncludes walks the tree, finds the row for each source
 * file by its longest matching folder, and asks allows about each include that names a file of the
 * tree. Paths are compared as text, relative to the root and with forward slashes, so a folder
 * needs its trailing slash to match whole names only. includeClosure uses the same include reader
 * but no table: it follows headers from one to the next.
 */
#include "layering/include_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tuvonel::testing {
namespace fs = std::filesystem;

namespace {

// The last extension decides, so a template such as x.h.in is not read as a source.
bool isSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".cc" || ext == ".hpp";
}

// Build folders, the web tests' packages, git's own.
bool skipped(const std::string& relative) {
  // Both prefixes are tested from the root only: build-debug/ is skipped, tools/build/ is not.
  if (relative.starts_with("build") || relative.starts_with(".")) return true;
  // Matches at any depth, but needs the slash, which is why the walk adds one to a folder's path
  // before asking.
  return relative.find("node_modules/") != std::string::npos;
}

struct Include {
  std::string header;
  bool angle;
};

std::vector<std::pair<int, Include>> includesOf(const fs::path& file) {
  // Group 1 is the opening mark, which tells the two kinds of include apart, and group 2 the
  // header. Being static, the pattern is compiled once, not for each file.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
  std::vector<std::pair<int, Include>> found;
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch match;
    if (std::regex_search(line, match, kInclude)) found.push_back({number, {match[2], match[1] == "<"}});
  }
  return found;
}

// A header made at configure time has its template beside its sources.
bool inTree(const fs::path& root, const std::string& header) {
  return fs::is_regular_file(root / header) || fs::is_regular_file(root / (header + ".in"));
}

}  // namespace

std::vector<Layer> parseLayers(const std::string& text) {
  std::vector<Layer> layers;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Cut before the words are read, so a line holding only a comment ends up blank and is passed
    // over below.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Layer layer;
    if (!(words >> layer.folder)) continue;
    for (std::string word; words >> word;) layer.mayInclude.push_back(word);
    const bool anything = std::find(layer.mayInclude.begin(), layer.mayInclude.end(), "*") != layer.mayInclude.end();
    // "*" already allows everything, so other items beside it are refused as a contradiction.
    if (!layer.folder.ends_with('/') || (anything && layer.mayInclude.size() > 1))
      throw std::runtime_error("layer table line " + std::to_string(number) + ": " + line);
    layers.push_back(std::move(layer));
  }
  return layers;
}

std::vector<Layer> readLayers(const fs::path& table) {
  std::ifstream in(table);
  if (!in) throw std::runtime_error("no layer table at " + table.string());
  std::stringstream text;
  text << in.rdbuf();
  return parseLayers(text.str());
}

// For console/machine/printer.cpp both console/ (8 characters) and console/machine/ (16) match,
// and the longer wins whatever the order of rows. The result points into `layers`, so it lasts
// only as long as that vector stays unchanged; null means no row matches.
const Layer* layerOf(const std::vector<Layer>& layers, const std::string& file) {
  const Layer* found = nullptr;
  for (const Layer& layer : layers)
    if (file.starts_with(layer.folder) && (!found || layer.folder.size() > found->folder.size())) found = &layer;
  return found;
}

bool allows(const Layer& layer, const std::string& header) {
  // A folder may include from itself and its subfolders without a row saying so: console/ reaches
  // console/machine/, but not the other way round.
  if (header.starts_with(layer.folder)) return true;
  return std::any_of(layer.mayInclude.begin(), layer.mayInclude.end(), [&](const std::string& allowed) {
    return allowed == "*" || (allowed.ends_with('/') ? header.starts_with(allowed) : header == allowed);
  });
}

std::vector<std::string> forbiddenIncludes(const fs::path& root, const std::vector<Layer>& layers) {
  std::vector<std::string> faults;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    if (it->is_directory() && skipped(relative + "/")) {
      // Without this the walk would still go down into the skipped folder.
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !isSource(it->path()) || skipped(relative)) continue;
    const Layer* layer = layerOf(layers, relative);
    if (!layer) {
      faults.push_back(relative + ": in no folder of the include rules");
      continue;
    }
    // Tests, benchmarks and fuzz targets include anything, by their own include folders.
    if (allows(*layer, "*")) continue;
    const std::string folder = fs::path(relative).parent_path().generic_string();
    for (auto [number, include] : includesOf(it->path())) {
      // The resolved name is used for the checks, while the message quotes the include as it was
      // written.
      std::string header = include.header;
      // A bare name beside the including file is its own folder's.
      if (header.find('/') == std::string::npos && !folder.empty() && inTree(root, folder + "/" + header))
        header = folder + "/" + header;
      const char open = include.angle ? '<' : '"', close = include.angle ? '>' : '"';
      const std::string where = relative + ":" + std::to_string(number) + ": includes " + open + include.header + close;
      if (!inTree(root, header)) {
        // An angle include of no file of the tree is the system's own.
        if (!include.angle) faults.push_back(where + ", which is not a path from the source root");
      } else if (!allows(*layer, header)) {
        faults.push_back(where + ", which " + layer->folder + " may not include");
      }
    }
  }
  // A directory walk has no fixed order, so sorting keeps the report the same from run to run.
  std::sort(faults.begin(), faults.end());
  return faults;
}

std::vector<std::string> includeClosure(const fs::path& root, const std::string& header) {
  std::vector<std::string> order{header};
  std::set<std::string> seen{header};
  // The list is also the queue: headers found are added at its end and read in their turn. An
  // index stays valid when the vector grows, and `seen` ends cycles of includes.
  for (std::size_t next = 0; next < order.size(); ++next)
    for (const auto& [number, include] : includesOf(root / order[next]))
      if (fs::is_regular_file(root / include.header) && seen.insert(include.header).second)
        order.push_back(include.header);
  return order;
}

}  // namespace tuvonel::testing
