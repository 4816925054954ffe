#pragma once
// Writing and reading character sets: headerless 4096-byte .FNT files, and
// the C++ source that compiles the built-in set into the program.
#include <string>

#include "tools/fontconv/cell_glyph.h"

namespace tuvonel::fontconv {

void writeFntFile(const std::string& path, const CharSet& set);
// Throws std::runtime_error unless the file is exactly 4096 bytes.
CharSet readFntFile(const std::string& path);

// A translation unit defining tuvonel::defaultCharSet() as `set`.
std::string defaultCharSetSource(const CharSet& set, const std::string& madeFrom);
void writeTextFile(const std::string& path, const std::string& text);

}  // namespace tuvonel::fontconv
