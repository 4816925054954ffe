/*
 * Ends the program on a failure: one line with the failure's text and an address is written, open
 * files are closed, an interactive console waits for a key, and control goes back to the system
 * with status 255. The address is computed from the place that raised the failure, so the same
 * call site gives the same address on each run. Nothing here runs until installErrorStop has
 * registered errorStop as the failure handler.
 */
#include "app/shared/error_stop.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/console.h"

namespace tuvonel {
namespace {

constexpr unsigned kCodeSegment = 0x1F4A;

std::string_view baseName(std::string_view path) {
  auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string stepAddress(Step step) {
  // FNV-1a over the calling file, line and column, folded to 16 bits.
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](std::string_view bytes) {
    // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits of
    // the hash where char is signed.
    for (char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  };
  // Only the base name counts, so building in another folder leaves the address unchanged.
  mix(baseName(step.file_name()));
  mix(":" + std::to_string(step.line()) + ":" + std::to_string(step.column()));
  char text[16];
  // The upper half is XORed into the lower: a hash of 0x12345678 gives 0x1234 ^ 0x5678 = 0x444C,
  // shown as 1F4A:444C.
  std::snprintf(text, sizeof text, "%04X:%04X", kCodeSegment, static_cast<unsigned>((hash >> 16) ^ (hash & 0xFFFF)));
  return text;
}

void errorStop(int number, Step step) {
  const int exitCode = 255;
  std::string line = "\r\n";
  line += failureText(number);
  line += " in ";
  line += "module ";
  line += "LIB     ";
  line += " at address ";
  line += stepAddress(step);
  line += "\r\n";
  writeStandardOutput(line);
  closeAllFiles();
  if (consoleIsInteractive()) {
    writeStandardOutput("\r\nHit any key to return to system");
    idleCountdown();
    // Keys typed before or during the countdown are dropped, so that only a fresh key ends the
    // wait.
    flushKeyboard();
    waitForKey();
    flushKeyboard();
    writeStandardOutput("\r\n");
  }
  returnToSystem(exitCode);
}

void installErrorStop() { setFailureHandler(&errorStop); }

}  // namespace tuvonel
