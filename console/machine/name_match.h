#pragma once
// Finding a file the way DOS does on a case-sensitive file system: every
// component of the name is matched without regard to case.
#include <string>
#include <string_view>

namespace tuvonel {

struct ResolvedName {
  // unlisted: a folder on the way could be searched but not listed (no read
  // permission, no memory), so whether an entry in another case exists is
  // unknown. Such a name is opened exactly as given, and nothing is created.
  enum class Status { found, missingFile, missingDirectory, unlisted };
  Status status;
  // found: the path of the entry on disk. missingFile: the path a new file
  // would get, in the matched directory, with the last component exactly as
  // given. unlisted: the path with the unlisted components exactly as given.
  // missingDirectory: empty.
  std::string path;
};

// An entry spelt exactly as given wins; otherwise, when several entries
// differ only in case, the first in byte order of their names (upper case
// sorts before lower case) is taken. Both '/' and '\' separate components.
// A relative name is looked up in `folder`, or in the current folder when
// that is empty.
ResolvedName resolveName(std::string_view name, std::string_view folder = {});

// Equal without regard to ASCII case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tuvonel
