#include "backends/terminal/display_choice.h"

#include <string_view>

namespace tuvonel::terminal {

DisplayChoice chooseDisplay(std::span<const std::string> flags, const char* environmentValue) {
  DisplayChoice choice =
      environmentValue && std::string_view(environmentValue) == "pixels" ? DisplayChoice::pixels : DisplayChoice::text;
  for (const std::string& given : flags) {
    if (given == "--pixels") choice = DisplayChoice::pixels;
    if (given == "--text") choice = DisplayChoice::text;
  }
  return choice;
}

bool mouseWanted(std::span<const std::string> flags, const char* environmentValue) {
  for (const std::string& given : flags)
    if (given == "--no-mouse") return false;
  return !(environmentValue && std::string_view(environmentValue) == "0");
}

}  // namespace tuvonel::terminal
