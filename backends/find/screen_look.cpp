/*
 * Translates between theme and font names, their table indexes and what the machine's palette and
 * glyphs hold. An address is written by leaving out whatever equals the start look, and read back
 * by starting from that same look, so both directions depend on one definition of it.
 */
#include "backends/find/screen_look.h"

#include "backends/find/library_search.h"
#include "console/machine/name_match.h"
#include "menus/colour_menu.h"
#include "menus/menu_files.h"

namespace tuvonel::find {

std::optional<int> themeNamed(std::string_view name) {
  for (std::size_t i = 0; i < kColourThemes.size(); ++i)
    if (sameNameIgnoringCase(name, kColourThemes[i].name)) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> fontNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kFontFiles); ++i)
    if (sameNameIgnoringCase(name, kFontFiles[i].label)) return static_cast<int>(i);
  return std::nullopt;
}

std::string_view themeName(int theme) { return kColourThemes[static_cast<std::size_t>(theme)].name; }
std::string_view fontName(int font) { return kFontFiles[static_cast<std::size_t>(font)].label; }

// Both names must stay in their tables, since the lookups are dereferenced unchecked.
Look startLook() { return {.theme = *themeNamed("BLUE"), .font = *fontNamed("BLOCK")}; }

Look LookReader::shown(const Machine& machine) {
  Look look;
  const auto& registers = machine.palette.registers;
  for (std::size_t i = 0; i < kColourThemes.size(); ++i) {
    const ColourTheme& theme = kColourThemes[i];
    if (registers[8] == theme.frameFgColour && registers[13] == theme.hiliteFgColour &&
        registers[7] == theme.frameBgColour && registers[5] == theme.hiliteBgColour)
      look.theme = static_cast<int>(i);
  }
  // The fonts are read on the first call only, so later changes in the folder go unnoticed. An
  // unreadable one is kept as an empty string, which holds the indexes in line with kFontFiles.
  if (!fonts_) {
    fonts_.emplace();
    for (const FileItem& font : kFontFiles) fonts_->push_back(readLibraryFile(library_, font.fileName).value_or(""));
  }
  for (std::size_t i = 0; i < fonts_->size(); ++i) {
    const std::string& bytes = (*fonts_)[i];
    // An empty font would pass the comparison below without a single byte compared.
    if (bytes.empty()) continue;
    bool same = true;
    // Only the length both sides share is compared. The cast matters where char is signed: bytes
    // from 0x80 up would otherwise never equal a glyph row.
    for (std::size_t at = 0; at < bytes.size() && at < machine.glyphs.rows.size() && same; ++at)
      same = machine.glyphs.rows[at] == static_cast<std::uint8_t>(bytes[at]);
    if (same) {
      look.font = static_cast<int>(i);
      break;
    }
  }
  return look;
}

std::string addressText(const std::string& place, const Look& look) {
  std::string text = place;
  const Look start = startLook();
  if (look.theme >= 0 && look.theme != start.theme) text += ";" + std::string(themeName(look.theme));
  if (look.font >= 0 && look.font != start.font) text += ";" + std::string(fontName(look.font));
  return text;
}

Look lookOfParts(const std::vector<std::string_view>& parts, std::string& unknown) {
  Look look = startLook();
  for (const std::string_view part : parts) {
    // Themes are tried first, so a name found in both tables counts as a theme. A later part
    // overrides an earlier one of its kind.
    if (const std::optional<int> theme = themeNamed(part)) {
      look.theme = *theme;
    } else if (const std::optional<int> font = fontNamed(part)) {
      look.font = *font;
    } else if (!part.empty()) {
      unknown = std::string(part);
    }
  }
  return look;
}

}  // namespace tuvonel::find
