#pragma once
// The copy keys every display keeps for itself: Ctrl+F6 copies the screen's
// text, Ctrl+F7 the whole file the viewer shows. The program has no use for
// either, so taking them never changes what it does.
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/machine/machine.h"

namespace tuvonel::copying {

// As the BIOS reports them: Ctrl+F6 and Ctrl+F7.
inline const std::string kCopyScreenKey = keys::extended(0x63);
inline const std::string kCopyFileKey = keys::extended(0x64);

inline bool isCopyKey(std::string_view key) { return key == kCopyScreenKey || key == kCopyFileKey; }

// What a copy key takes: the screen's text, or the viewed file's (none when
// the viewer is not shown or the file cannot be read).
std::optional<std::string> textToCopy(std::string_view key, const Machine& machine);

}  // namespace tuvonel::copying
