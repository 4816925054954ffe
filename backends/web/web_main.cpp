// The program in the browser: the machine and its host live for one run of
// the module; the page starts a new instance to start again.
#include <cstdint>
#include <memory>

#include "backends/web/browser_imports.h"
#include "backends/web/web_host.h"
#include "console/machine/machine.h"
#include "console/session.h"
#include "start_up/start_up.h"

namespace {

constexpr std::size_t kAsyncifyWords = 16 * 1024;
alignas(16) std::uint32_t asyncifyData[kAsyncifyWords];

}  // namespace

int main() {
  asyncifyData[0] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&asyncifyData[2]));
  asyncifyData[1] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&asyncifyData[kAsyncifyWords]));
  tuvonel::web::browser::setAsyncifyData(asyncifyData);
  auto machine = std::make_unique<tuvonel::Machine>();
  tuvonel::web::WebHost host;
  return tuvonel::runOnConsole(*machine, host, [] { tuvonel::startUp(tuvonel::Edition::web); });
}
