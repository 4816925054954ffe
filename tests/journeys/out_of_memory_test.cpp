// Memory running out: the error stop still shows "Out of memory" and ends
// with 255. This file replaces the global allocator of the test binary with
// one that can be made to run dry: from exhaust() on, every allocation fails
// until some memory is given back, as under a hard memory limit.
#include <cstdlib>
#include <new>
#include <string>

#include "console/console.h"
#include "console/session.h"
#include "journeys/journey_support.h"
#include "start_up/start_up.h"

namespace {

bool exhausted = false;

}  // namespace

void* operator new(std::size_t size) {
  if (exhausted) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p) exhausted = false;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace tuvonel::testing {
namespace {

class OutOfMemory : public Journey {};

TEST_F(OutOfMemory, TheErrorStopShowsItWithoutNeedingMemoryOfItsOwn) {
  host.setInteractive(false);
  int code = -1;
  EXPECT_NO_THROW(code = runOnConsole(machine, host, [] {
                    setUpScreen();
                    exhausted = true;
                    std::string store(100'000, ' ');  // a line store that cannot be made
                  }));
  exhausted = false;
  EXPECT_EQ(code, 255);
  EXPECT_EQ(host.standardOutput().rfind("\r\nOut of memory in module LIB      at address 1F4A:", 0), 0u)
      << host.standardOutput();
}

// Memory gone while the error stop of another failure runs: the end is
// still the error stop's.
TEST_F(OutOfMemory, DuringAnotherFailureStillEndsWith255) {
  host.setInteractive(false);
  int code = -1;
  EXPECT_NO_THROW(code = runOnConsole(machine, host, [] {
                    setUpScreen();
                    exhausted = true;
                    openText("missing.txt");
                  }));
  exhausted = false;
  EXPECT_EQ(code, 255);
  EXPECT_NE(host.standardOutput().find(" in module LIB      at address 1F4A:"), std::string::npos);
}

}  // namespace
}  // namespace tuvonel::testing
