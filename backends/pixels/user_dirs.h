#pragma once
// The desktop's user-dirs.dirs: lines of XDG_NAME_DIR="$HOME/Folder" or
// "/folder", written for the shell to read. Read as the shell would read
// those lines (the last assignment wins; $HOME and ${HOME}, quotes and
// backslashes; blanks before and around; comments; CR LF line ends) and
// only when the file is a regular file of at most kUserDirsMostBytes, opened
// without waiting: a FIFO or a link to a device must not hang or swallow the
// program.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tuvonel::pixels {

inline constexpr std::size_t kUserDirsMostBytes = 64 * 1024;

// The value of `name` (XDG_PICTURES_DIR) in the file's text, $HOME replaced
// by `home`; empty when no line sets it to an absolute folder.
std::string userDirOf(std::string_view text, std::string_view name, const std::string& home);

// The bytes of a regular file of at most `mostBytes`, or nothing.
std::optional<std::string> readSmallRegularFile(const std::filesystem::path& file, std::size_t mostBytes);

}  // namespace tuvonel::pixels
