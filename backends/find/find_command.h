#pragma once
// `--find WORDS...`: the library's hits printed as FILE:LINE:text, the
// grep way: the code page shown as UTF-8, highlighted only on a terminal
// and never with NO_COLOR set; status 0 with hits, 1 without.
#include <cstdio>
#include <string>
#include <vector>

namespace tuvonel::find {

struct FindOutput {
  bool colour = false;
};

int printHits(const std::string& folder, const std::vector<std::string>& words, std::FILE* out, FindOutput how);

// Code page 437 text as UTF-8, each code as the screen shows it (the
// control codes as their glyphs), a tab kept.
std::string utf8Of(std::string_view cp437Text);

// The line a hit prints, without its line end.
std::string hitLine(std::string_view fileName, int line, std::string_view cp437Text,
                    const std::vector<std::pair<std::size_t, std::size_t>>& spans, bool colour);

}  // namespace tuvonel::find
