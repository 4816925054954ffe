#pragma once
// The direction the source tree is built in: the one table of layers
// (cmake/layers.txt), which folders each folder may include from, read
// here as the build reads it, and every include of a tree checked against it.
#include <filesystem>
#include <string>
#include <vector>

namespace tuvonel::testing {

struct Layer {
  std::string folder;                   // "backends/terminal/"
  std::vector<std::string> mayInclude;  // a folder ("x/"), one header, or "*"
};

// The table's rows; a malformed line throws std::runtime_error naming it.
std::vector<Layer> readLayers(const std::filesystem::path& table);
std::vector<Layer> parseLayers(const std::string& text);

// The layer that holds `file` (a path from the root): the longest folder.
const Layer* layerOf(const std::vector<Layer>& layers, const std::string& file);
bool allows(const Layer& layer, const std::string& header);

// Every include of the tree below `root` (quoted, or angle naming a file of
// the tree) that its folder's row forbids, or that does not name a file from
// the root, or a source file no row covers, each as one line naming the file.
std::vector<std::string> forbiddenIncludes(const std::filesystem::path& root, const std::vector<Layer>& layers);

// The headers of the tree every included header of `header` reaches, itself
// first: what a view that shows `header` must show too for it to compile.
std::vector<std::string> includeClosure(const std::filesystem::path& root, const std::string& header);

}  // namespace tuvonel::testing
