#include "backends/terminal/display_choice.h"

namespace tuvonel::terminal {

DisplayChoice chooseDisplay(std::span<const char* const> arguments, const char* environmentValue) {
  DisplayChoice choice = environmentValue && std::string_view(environmentValue) == "pixels" ? DisplayChoice::pixels
                                                                                            : DisplayChoice::text;
  for (const char* argument : arguments) {
    const std::string_view given(argument ? argument : "");
    if (given == "--pixels") choice = DisplayChoice::pixels;
    if (given == "--text") choice = DisplayChoice::text;
  }
  return choice;
}

}  // namespace tuvonel::terminal
