#pragma once
// The copy keys every display keeps for itself: Ctrl+F6 copies the screen's
// text, Ctrl+F7 the whole file the viewer shows. The program has no use for
// either, so taking them never changes what it does.
#include <optional>
#include <string>
#include <string_view>

#include "backends/keys/bios_keys.h"
#include "console/machine.h"

namespace tuvonel::copying {

inline const std::string kCopyScreenKey = keys::biosKey(keys::PcKey::f6, keys::Modifier::ctrl);
inline const std::string kCopyFileKey = keys::biosKey(keys::PcKey::f7, keys::Modifier::ctrl);

inline bool isCopyKey(std::string_view key) { return key == kCopyScreenKey || key == kCopyFileKey; }

// What a copy key takes: the screen's text, or the viewed file's (none when
// the viewer is not shown or the file cannot be read).
std::optional<std::string> textToCopy(std::string_view key, const Machine& machine);

}  // namespace tuvonel::copying
