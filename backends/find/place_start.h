#pragma once
// What --find and FILE[:LINE] ask before any screen is taken: the hits
// printed and the status to end with, or the keys that take the started
// program to the place, or a clear refusal (status 2).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::find {

struct PlaceStart {
  std::optional<int> exitNow;     // set: end with this status, nothing is run
  std::vector<std::string> keys;  // else: the route to type once the program runs
};

PlaceStart prepareFindOrPlace(std::string_view programName, const std::string& library,
                              const std::vector<std::string>& findWords, const std::optional<std::string>& place);

}  // namespace tuvonel::find
