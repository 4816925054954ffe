#pragma once
// The files the programs are measured on, made afresh in the scratch folder.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tuvonel::bench {

inline constexpr int kFixtureLines = 600;

// Line `index` (from 0) of the text both viewers show: exactly 80 printable
// characters, each line different, starting with its number.
std::string fixtureLine(int index);

// The fixture text, each line ended by `lineEnd` ("\r\n" or "\n").
void writeFixtureText(const std::filesystem::path& file, const std::string& lineEnd);

// A text of `bytes` bytes in lines ended by LF alone: with no carriage
// return the program reads it as one line. Kept when it is already there.
void writeLargeText(const std::filesystem::path& file, std::uintmax_t bytes);
// `bytes` of NUL, written (`sparse` false) or a hole the file system keeps
// no blocks for (true).
void writeZeros(const std::filesystem::path& file, std::uintmax_t bytes, bool sparse);

// A library folder for the program: the built library's files (its fonts)
// without its readme.txt, which the caller puts there.
void makeLibraryFolder(const std::filesystem::path& builtLibrary, const std::filesystem::path& folder);

}  // namespace tuvonel::bench
