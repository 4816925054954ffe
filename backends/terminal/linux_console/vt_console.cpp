#include "backends/terminal/linux_console/vt_console.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <atomic>
#include <cstdio>

#include "backends/terminal/colour.h"
#include "console/machine/code_page_437.h"
#include "console/machine/glyph_geometry.h"

namespace tuvonel::terminal {
namespace {

// KDFONTOP keeps glyphs 32 rows apart, each row (width + 7) / 8 bytes; room
// for the largest font it hands out: 64 dots wide, 512 glyphs.
constexpr unsigned kFontPitch = 32;
constexpr unsigned kMostFontBytes = 8 * kFontPitch * 512;
constexpr unsigned short kMostPairs = 65535;  // the map's count is 16 bits

// The console's own font and map, as found; the signal handlers put them back.
struct SavedConsole {
  int fd = -1;
  console_font_op font{};
  unsigned char fontData[kMostFontBytes];
  unipair pairs[kMostPairs];
  unimapdesc map{};
};
SavedConsole saved;
std::atomic<bool> ours{false};  // our font or map may be on the console
static_assert(std::atomic<bool>::is_always_lock_free, "read in signal handlers");

// Our map: every code page 437 character to its own position, so whatever
// text reaches the console besides the cells (the size notice) shows as the
// PC would show it.
unipair ourPairs[kGlyphCount];
unimapdesc ourMap{};

// Direct-to-font: U+F000 plus a glyph number shows that glyph, whatever the map.
constexpr char32_t kDirectToFont = 0xF000;

bool saveConsole(int fd) {
  console_font_op font{KD_FONT_OP_GET, 0, 64, kFontPitch, 512, saved.fontData};
  if (ioctl(fd, KDFONTOP, &font) != 0) return false;
  unimapdesc map{kMostPairs, saved.pairs};
  if (ioctl(fd, GIO_UNIMAP, &map) != 0 || map.entry_ct == 0) return false;
  font.op = KD_FONT_OP_SET;
  saved.fd = fd;
  saved.font = font;
  saved.map = map;
  return true;
}

void putMap(unimapdesc& map) {
  unimapinit clear{};
  ioctl(saved.fd, PIO_UNIMAPCLR, &clear);
  ioctl(saved.fd, PIO_UNIMAP, &map);
}

void makeOurMap() {
  unsigned short count = 0;
  for (int code = 1; code < kGlyphCount; ++code)
    ourPairs[count++] = unipair{static_cast<unsigned short>(codePage437Unicode(static_cast<std::uint8_t>(code))),
                                static_cast<unsigned short>(code)};
  ourMap = unimapdesc{count, ourPairs};
}

bool namesLinuxConsole(std::string_view term) { return term == "linux" || term.starts_with("linux-"); }

void appendHex(std::string& out, unsigned value, int digits) {
  char text[9];
  std::snprintf(text, sizeof text, "%0*x", digits, value);
  out += text;
}

}  // namespace

std::unique_ptr<VtConsole> VtConsole::open(int fd, const char* term) {
  if (!term || !namesLinuxConsole(term)) return nullptr;
  char keyboardType = 0;
  int mode = -1, keyboardMode = -1;
  if (ioctl(fd, KDGKBTYPE, &keyboardType) != 0) return nullptr;  // not a virtual console
  if (ioctl(fd, KDGETMODE, &mode) != 0 || mode != KD_TEXT) return nullptr;
  if (!saveConsole(fd)) return nullptr;
  // Setting the font it has asks for the right to change it and changes nothing.
  if (ioctl(fd, KDFONTOP, &saved.font) != 0) return nullptr;
  auto console = std::unique_ptr<VtConsole>(new VtConsole);
  // The console's output mode cannot be read; the keyboard's follows it,
  // so a console not in UTF-8 gets its mode back.
  console->leave_ = "\x1b]R";
  if (ioctl(fd, KDGKBMODE, &keyboardMode) == 0 && keyboardMode != K_UNICODE) console->leave_ += "\x1b%@";
  makeOurMap();
  return console;
}

GlyphTable VtConsole::glyphs() {
  GlyphTable table;
  for (int code = 0; code < kGlyphCount; ++code) table.text[code] = utf8Of(kDirectToFont + code);
  table.text[' '] = " ";  // what the console erases with: blanks stay recognisable
  return table;
}

std::string_view VtConsole::leaveBytes(std::string_view programLeave) {
  leave_ += programLeave;
  return leave_;
}

std::string VtConsole::take() {
  ours.store(true);
  putMap(ourMap);
  return "\x1b%G";
}

std::string VtConsole::resume() {
  // A continue with no stop before it finds our font still on the console:
  // saving that would make it the one put back.
  if (ours.load()) return {};
  saveConsole(saved.fd);  // keeps the copy from before when the console will not say
  std::string out = take();
  if (fontShown_) loadFont(shownGlyphs_);
  if (paletteShown_) out += consolePaletteBytes(shownPalette_, nullptr);
  return out;
}

std::string VtConsole::update(const CharGenerator& glyphs, const Palette& palette) {
  if (!fontShown_ || !(glyphs == shownGlyphs_)) {
    loadFont(glyphs);
    shownGlyphs_ = glyphs;
    fontShown_ = true;
  }
  std::string out = consolePaletteBytes(palette, paletteShown_ ? &shownPalette_ : nullptr);
  shownPalette_ = palette;
  paletteShown_ = true;
  return out;
}

void VtConsole::loadFont(const CharGenerator& glyphs) {
  static unsigned char data[kGlyphCount * kFontPitch];
  for (int code = 0; code < kGlyphCount; ++code)
    for (int row = 0; row < kGlyphRows; ++row) data[code * kFontPitch + row] = glyphs.row(code, row);
  console_font_op font{KD_FONT_OP_SET, 0, kGlyphDots, kGlyphRows, kGlyphCount, data};
  ioctl(saved.fd, KDFONTOP, &font);
}

// ESC ] P n rrggbb sets the console's palette entry n, in ANSI order.
std::string consolePaletteBytes(const Palette& palette, const Palette* shown) {
  std::string out;
  for (int colour = 0; colour < 16; ++colour) {
    if (shown && palette.registers[colour] == shown->registers[colour]) continue;
    const Rgb rgb = palette.colourOf(colour);
    out += "\x1b]P";
    appendHex(out, static_cast<unsigned>(ansiOfAttributeColour(colour)), 1);
    appendHex(out, (unsigned{rgb.red} << 16) | (unsigned{rgb.green} << 8) | rgb.blue, 6);
  }
  return out;
}

void restoreVtConsole() {
  if (!ours.exchange(false)) return;
  ioctl(saved.fd, KDFONTOP, &saved.font);
  putMap(saved.map);
}

}  // namespace tuvonel::terminal
