#pragma once
// Readable names for table cases: the case's words run together, with
// only the letters and digits GoogleTest allows.
#include <cctype>
#include <string>

namespace tuvonel::testing {

inline std::string caseName(const std::string& words, std::size_t index) {
  std::string name;
  bool upper = true;
  for (char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name + "_" + std::to_string(index);
}

}  // namespace tuvonel::testing
