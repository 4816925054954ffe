#pragma once
// The calling step of a console operation: its source location identifies
// the step the error stop names.
#include <source_location>

namespace tuvonel {

using Step = std::source_location;

}  // namespace tuvonel
