#pragma once
// The library files the menus offer, in menu order: each with the label its
// highlight shows and the name it is opened by, spelt exactly as passed
// (names match without regard to case).
#include <span>
#include <string_view>

namespace tuvonel {

struct LibraryFile {
  std::string_view label;
  std::string_view fileName;
};

inline constexpr std::string_view kReadmeFile = "readme.txt";

// The texts of the four topic menus and the programs of the examples menu.
std::span<const LibraryFile> asmMenuFiles();
std::span<const LibraryFile> graphicsMenuFiles();
std::span<const LibraryFile> keysMouseMenuFiles();
std::span<const LibraryFile> examplesMenuFiles();
// The seven fonts of the font menu.
std::span<const LibraryFile> fontMenuFiles();

}  // namespace tuvonel
