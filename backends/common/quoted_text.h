#pragma once
// Text from outside (a path, an option, an environment value) made safe to
// print on a terminal: control bytes, C1 controls and bytes that are no
// UTF-8 are written as octal escapes, so a name cannot retitle or clear the
// user's terminal. Quoted as a shell would read it back.
#include <string>
#include <string_view>

namespace tuvonel::launch {

// 'text' when nothing needs escaping (a ' as '\''), else $'text' with
// \\, \' and \ooo escapes.
std::string shellQuoted(std::string_view text);

// The text itself, unquoted, with the same escapes: for a library's or the
// system's message that may repeat outside text.
std::string withoutControls(std::string_view text);

// The line that follows the error stop's own on standard error: the file the
// failing operation named and the folder it was looked for in (`folder`
// empty: the current one), quoted; "" when the failure named no file.
std::string failedFileLine(std::string_view program, std::string_view file, const std::string& folder);

}  // namespace tuvonel::launch
