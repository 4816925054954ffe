#include "shared/error_stop.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "console/console.h"

namespace tuvonel {
namespace {

constexpr unsigned kCodeSegment = 0x1F4A;

std::string_view baseName(std::string_view path) {
  auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Formats without allocating: the error stop runs when memory has run out.
void formatStepAddress(Step step, char (&text)[10]) {
  // FNV-1a over the calling file, line and column, folded to 16 bits.
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](std::string_view bytes) {
    for (char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  };
  mix(baseName(step.file_name()));
  char place[32];
  const int length = std::snprintf(place, sizeof place, ":%u:%u", static_cast<unsigned>(step.line()),
                                   static_cast<unsigned>(step.column()));
  mix(std::string_view(place, static_cast<std::size_t>(length)));
  std::snprintf(text, sizeof text, "%04X:%04X", kCodeSegment, static_cast<unsigned>((hash >> 16) ^ (hash & 0xFFFF)));
}

}  // namespace

std::string stepAddress(Step step) {
  char text[10];
  formatStepAddress(step, text);
  return text;
}

// Nothing on this path allocates: "Out of memory" must always be shown.
void errorStop(int number, Step step) {
  const int exitCode = 255;
  char address[10];
  formatStepAddress(step, address);
  const std::string_view parts[] = {"\r\n",     failureText(number), " in ",  "module ",
                                    "LIB     ", " at address ",      address, "\r\n"};
  char line[128];
  std::size_t length = 0;
  for (std::string_view part : parts) {
    const std::size_t n = std::min(part.size(), sizeof line - length);
    std::memcpy(line + length, part.data(), n);
    length += n;
  }
  // The line without its line ends, kept for the display to show again.
  keepFailureLine(std::string_view(line, length).substr(2, length >= 4 ? length - 4 : 0));
  writeStandardOutput(std::string_view(line, length));
  closeAllFiles();
  if (consoleIsInteractive()) {
    writeStandardOutput("\r\nHit any key to return to system");
    idleCountdown();
    flushKeyboard();
    waitForKey();
    flushKeyboard();
    writeStandardOutput("\r\n");
  }
  returnToSystem(exitCode);
}

void installErrorStop() { setFailureHandler(&errorStop); }

}  // namespace tuvonel
