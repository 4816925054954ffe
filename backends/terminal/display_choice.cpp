/*
 * Decides the display and the mouse from the options and environment values handed in, without
 * reading the environment itself. Options are compared as whole strings, and others are passed
 * over.
 */
#include "backends/terminal/display_choice.h"

#include <string_view>

#include "backends/common/quoted_text.h"

namespace tuvonel::terminal {

DisplayChoice chooseDisplay(std::span<const std::string> flags, const char* environmentValue) {
  DisplayChoice choice =
      environmentValue && std::string_view(environmentValue) == "pixels" ? DisplayChoice::pixels : DisplayChoice::text;
  // Runs to the end without stopping, so --pixels --text gives text.
  for (const std::string& given : flags) {
    if (given == "--pixels") choice = DisplayChoice::pixels;
    if (given == "--text") choice = DisplayChoice::text;
  }
  return choice;
}

bool mouseWanted(std::span<const std::string> flags, const char* environmentValue) {
  for (const std::string& given : flags)
    if (given == "--no-mouse") return false;
  // Only exactly 0 turns the mouse off; an empty value leaves it on.
  return !(environmentValue && std::string_view(environmentValue) == "0");
}

std::string displayValueWarning(const char* environmentValue) {
  // An empty value counts as unset and gets no warning.
  if (!environmentValue || !*environmentValue) return {};
  const std::string_view value = environmentValue;
  if (value == "pixels" || value == "text") return {};
  return "tuvonel: TUVONEL_DISPLAY=" + launch::shellQuoted(value) + " is neither pixels nor text: ignored\n";
}

}  // namespace tuvonel::terminal
