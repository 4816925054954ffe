/*
 * Turns a copy key into text: the screen's directly, the viewed file's by reading its name off the
 * screen and then opening it.
 */
#include "backends/common/copy_keys.h"

#include "backends/common/screen_text.h"

namespace tuvonel::copying {

std::optional<std::string> textToCopy(std::string_view key, const Machine& machine) {
  if (key == kCopyScreenKey) return screenText(machine.screen());
  if (key != kCopyFileKey) return std::nullopt;
  const std::optional<std::string> name = viewedFileName(machine.screen());
  if (!name) return std::nullopt;
  return fileText(machine.file.folder(), *name);
}

}  // namespace tuvonel::copying
