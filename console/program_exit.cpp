// Failures reaching the program's error stop, and leaving the program.
#include "console/program_exit.h"

#include <cstdlib>

namespace tuvonel {
namespace {

FailureHandler failureHandler = nullptr;

}  // namespace

void setFailureHandler(FailureHandler handler) { failureHandler = handler; }

void failOperation(int number, Step step) {
  if (failureHandler) failureHandler(number, step);
  unwindToSystem(255);  // no error stop installed: end all the same
}

void unwindToSystem(int exitCode) {
#if __cpp_exceptions
  throw ProgramExit{exitCode};
#else
  std::_Exit(exitCode);
#endif
}

}  // namespace tuvonel
