#pragma once
// The direction the source tree is built in, as a table: which folders each
// folder of the program, the console, the displays and the tools may include
// from. The build keeps most of it (each program target sees only what its
// row allows); reading the sources keeps all of it, and names the file.
#include <filesystem>
#include <string>
#include <vector>

namespace tuvonel::testing {

// Every include of the tree below `root` that its folder's row forbids, or
// that does not name a file from the root, or a source file no row covers,
// each as one line naming the file.
std::vector<std::string> forbiddenIncludes(const std::filesystem::path& root);

}  // namespace tuvonel::testing
