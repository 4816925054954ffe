/*
 * Writes the texts, NUL files and library folders the benchmark runs on. Lines are computed from
 * their index alone, so every run gets the same text; large files are made by repeating one block.
 * A large file that already has the wanted size is kept without reading it, while the short text
 * and the library folders are rebuilt on each call. Failed writes and a library without fonts end
 * in an exception.
 */
#include "fixtures.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace tuvonel::bench {
namespace fs = std::filesystem;
namespace {

bool isReadme(const fs::path& name) {
  std::string text = name.string();
  // tolower() is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "readme.txt";
}

void check(const std::ofstream& out, const fs::path& file) {
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// `bytes` bytes of `block` over and over (the last one cut short).
void writeRepeated(const fs::path& file, const std::string& block, std::uintmax_t bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // With a block of 1,048,576 bytes, 2,500,000 bytes become two whole blocks and a piece of
  // 402,848. The block must not be empty, or `left` would never shrink.
  for (std::uintmax_t left = bytes; left > 0;) {
    const auto piece = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
    out.write(block.data(), static_cast<std::streamsize>(piece));
    left -= piece;
  }
  // Closing flushes the buffer, so a write that fails this late still shows in the check.
  out.close();
  check(out, file);
}

}  // namespace

std::string fixtureLine(int index) {
  // Words cut from a rotating alphabet, so neighbouring lines share little.
  static const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:-+=()[]";
  char number[16];
  std::snprintf(number, sizeof number, "%04d ", index + 1);
  std::string line = number;
  // Each line starts 7 letters further on: index 0 gives "0001 abc defg hijkl", index 1 "0002
  // hijk".
  std::size_t at = static_cast<std::size_t>(index) * 7;
  int word = 0;
  while (line.size() < 80) {
    const std::size_t wordLength = 3 + static_cast<std::size_t>((index + word++) % 6);
    for (std::size_t i = 0; i < wordLength && line.size() < 80; ++i) line += kLetters[at++ % kLetters.size()];
    if (line.size() < 80) line += ' ';
  }
  if (line.back() == ' ') line.back() = '.';  // the 80th character is never blank
  return line;
}

void writeFixtureText(const fs::path& file, const std::string& lineEnd) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < kFixtureLines; ++i) out << fixtureLine(i) << lineEnd;
  out.close();
  check(out, file);
}

void writeLargeText(const fs::path& file, std::uintmax_t bytes) {
  std::error_code error;
  if (fs::file_size(file, error) == bytes && !error) return;
  std::string block;
  // A line with its LF is 81 bytes, so the block ends after 12,946 lines, at 1,048,626 bytes. It
  // holds whole lines, so its copies join cleanly.
  for (int i = 0; block.size() < (1u << 20); ++i) block += fixtureLine(i % kFixtureLines) + "\n";
  writeRepeated(file, block, bytes);
}

void writeZeros(const fs::path& file, std::uintmax_t bytes, bool sparse) {
  std::error_code error;
  if (fs::file_size(file, error) == bytes && !error) return;
  if (sparse) {
    { std::ofstream create(file, std::ios::binary | std::ios::trunc); }
    fs::resize_file(file, bytes);
    return;
  }
  const std::string block(1u << 20, '\0');
  writeRepeated(file, block, bytes);
}

void makeLibraryFolder(const fs::path& builtLibrary, const fs::path& folder) {
  // copy_file() refuses an existing target, so leftovers of an earlier run must go first.
  fs::remove_all(folder);
  fs::create_directories(folder);
  bool anyFont = false;
  for (const auto& entry : fs::directory_iterator(builtLibrary)) {
    if (!entry.is_regular_file() || isReadme(entry.path().filename())) continue;
    fs::copy_file(entry.path(), folder / entry.path().filename());
    std::string extension = entry.path().extension().string();
    anyFont = anyFont || extension == ".FNT" || extension == ".fnt";
  }
  if (!anyFont) throw std::runtime_error("no font files in " + builtLibrary.string() + ": is the library built?");
}

}  // namespace tuvonel::bench
