/*
 * Turns command-line flags and two environment values into the display and mouse settings, and
 * words the warnings for values it does not understand. Nothing is stored or printed here: the
 * choosers fall back silently, and the warning functions, given the same value, return the line to
 * show or an empty string.
 */
#include "backends/terminal/display_choice.h"

#include <cctype>
#include <string_view>

#include "backends/common/quoted_text.h"

namespace tuvonel::terminal {

DisplayChoice chooseDisplay(std::span<const std::string> flags, const char* environmentValue) {
  DisplayChoice choice =
      environmentValue && std::string_view(environmentValue) == "pixels" ? DisplayChoice::pixels : DisplayChoice::text;
  // No early exit, so a later flag overwrites an earlier one: --pixels --text ends as text.
  for (const std::string& given : flags) {
    if (given == "--pixels") choice = DisplayChoice::pixels;
    if (given == "--text") choice = DisplayChoice::text;
  }
  return choice;
}

namespace {

enum class Switch { on, off, neither };

// The usual words for yes and no, in any case; "" (set but empty) is no.
Switch switchOf(std::string_view value) {
  std::string lower(value);
  // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
  // unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view word : {"", "0", "off", "no", "false"})
    if (lower == word) return Switch::off;
  for (std::string_view word : {"1", "on", "yes", "true"})
    if (lower == word) return Switch::on;
  return Switch::neither;
}

}  // namespace

bool mouseWanted(std::span<const std::string> flags, const char* environmentValue) {
  for (const std::string& given : flags)
    if (given == "--no-mouse") return false;
  return !(environmentValue && switchOf(environmentValue) == Switch::off);
}

std::string mouseValueWarning(const char* environmentValue) {
  if (!environmentValue || switchOf(environmentValue) != Switch::neither) return {};
  return "tuvonel: TUVONEL_MOUSE=" + launch::shellQuoted(environmentValue) +
         " is neither on nor off (1, on, yes, true; 0, off, no, false): the mouse stays on\n";
}

std::string displayValueWarning(const char* environmentValue) {
  // Set but empty counts as unset here, while the mouse setting takes it as a no.
  if (!environmentValue || !*environmentValue) return {};
  const std::string_view value = environmentValue;
  if (value == "pixels" || value == "text") return {};
  return "tuvonel: TUVONEL_DISPLAY=" + launch::shellQuoted(value) + " is neither pixels nor text: ignored\n";
}

}  // namespace tuvonel::terminal
