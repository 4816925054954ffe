#pragma once
// What the fuzz targets share: a per-process scratch folder on tmpfs that is
// the current directory, file writing, and a check that stops the run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scratch_folder.h"

namespace tuvonel::fuzz {

// A fresh folder (under /dev/shm when there is one, else $TMPDIR or /tmp)
// made the current directory the first time it is asked for; it is removed
// at exit. Every worker of a parallel run is its own process and gets its own.
const testing::ScratchFolder& scratchFolder();

[[noreturn]] inline void fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "\n%s:%d: invariant broken: %s\n", file, line, what);
  std::abort();  // libFuzzer keeps the input as a crash
}

}  // namespace tuvonel::fuzz

#define FUZZ_CHECK(condition)                                                \
  do {                                                                       \
    if (!(condition)) ::tuvonel::fuzz::fail(__FILE__, __LINE__, #condition); \
  } while (0)
