#pragma once
// Readable names for table cases: the case's words run together, with
// only the letters and digits GoogleTest allows.
#include <gtest/gtest.h>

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

// The name generator for a table whose cases carry their words in `name`.
struct CaseNamed {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.name, info.index);
  }
};

}  // namespace tuvonel::testing
