// The program in the browser: the machine and its host live for one run; the
// page's script calls the exports below between the program's waits.
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/start_up.h"
#include "backends/web/web_host.h"
#include "backends/web/web_keys.h"
#include "console/machine.h"
#include "console/session.h"

#define TUVONEL_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

tuvonel::web::WebHost* theHost = nullptr;

// Where Asyncify keeps the unwound stack while the program waits: a header
// of two pointers (the next free byte, the end), then the saved locals.
alignas(16) std::uint32_t asyncifyData[16 * 1024];

char keyCodeText[32];  // KeyboardEvent.code, written by the page

}  // namespace

TUVONEL_EXPORT("asyncify_data") std::uint32_t* asyncifyDataArea() {
  asyncifyData[0] = reinterpret_cast<std::uintptr_t>(&asyncifyData[2]);
  asyncifyData[1] = reinterpret_cast<std::uintptr_t>(&asyncifyData[16 * 1024]);
  return asyncifyData;
}

TUVONEL_EXPORT("key_code_text") char* keyCodeTextArea() { return keyCodeText; }

// A key press on the page (KeyboardEvent.code in key_code_text); 1 when it
// is a key for the program, so the page keeps it from the browser.
TUVONEL_EXPORT("key_press") int keyPress(std::uint32_t character, int shift, int ctrl, int alt) {
  if (!theHost) return 0;
  tuvonel::web::KeyPress press;
  press.code = std::string_view(keyCodeText, std::char_traits<char>::length(keyCodeText));
  press.character = character;
  press.shift = shift;
  press.ctrl = ctrl;
  press.alt = alt;
  return theHost->type(tuvonel::web::biosKeyOf(press)) ? 1 : 0;
}

int main() {
  auto machine = std::make_unique<tuvonel::Machine>();
  tuvonel::web::WebHost host;
  theHost = &host;
  return tuvonel::runOnConsole(*machine, host, [] { tuvonel::startUp(); });
}
