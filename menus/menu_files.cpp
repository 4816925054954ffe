/*
 * Collects the names of the files the menus open into one list, the readme first, then table by
 * table.
 */
#include "menus/menu_files.h"

#include <span>

namespace tuvonel {

std::vector<std::string_view> filesReadByName() {
  std::vector<std::string_view> names{kReadmeFile};
  // Spans give arrays of different lengths one type to loop over.
  for (const auto& table : {std::span<const FileItem>(kAsmFiles), std::span<const FileItem>(kGraphicsFiles),
                            std::span<const FileItem>(kKeysMouseFiles), std::span<const FileItem>(kExampleFiles),
                            std::span<const FileItem>(kFontFiles)})
    for (const FileItem& item : table) names.push_back(item.fileName);
  return names;
}

}  // namespace tuvonel
