/*
 * Parses PSF bytes into glyph bitmaps and a lookup from character to glyph. The magic number
 * selects version 1 or 2; both then share the glyph reader and the rule for recording table
 * entries, and differ in header layout and in how the table encodes its characters. Glyphs must be
 * read before the table, because the table has no count of its own and is walked once per glyph.
 * Faults throw, and the file loader adds the path to the message.
 */
#include "tools/fontconv/psf_font.h"

#include <stdexcept>

#include "tools/fontconv/file_bytes.h"

namespace tuvonel::fontconv {
namespace {

constexpr std::uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
constexpr std::uint8_t kPsf1Mode512 = 0x01, kPsf1ModeHasTab = 0x02, kPsf1ModeSeq = 0x04;
constexpr std::uint16_t kPsf1Separator = 0xFFFF, kPsf1StartSeq = 0xFFFE;

constexpr std::uint32_t kPsf2Magic = 0x864ab572;
constexpr std::uint32_t kPsf2HasUnicodeTable = 0x01;
constexpr std::uint8_t kPsf2Separator = 0xFF, kPsf2StartSeq = 0xFE;

// Being noreturn lets parsePsf end in a call to this, and lets decodeUtf8 leave its variables
// unset on the bad branch.
[[noreturn]] void fail(const std::string& why) { throw std::runtime_error("PSF: " + why); }

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  // The top byte is widened to unsigned before the shift, since as an int it could reach the sign
  // bit. Callers check the size first.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void readGlyphs(PsfFont& f, std::span<const std::uint8_t> b, std::size_t at, std::size_t count,
                std::size_t bytesPerGlyph) {
  // The stride may exceed the pixels' size: with 16 one-byte rows and 20 bytes per glyph, 16 are
  // copied and 4 skipped.
  if (static_cast<std::size_t>(f.height) * f.bytesPerRow > bytesPerGlyph) fail("glyph size too small");
  if (at + count * bytesPerGlyph > b.size()) fail("truncated glyph data");
  for (std::size_t g = 0; g < count; ++g) {
    auto first = b.begin() + static_cast<std::ptrdiff_t>(at + g * bytesPerGlyph);
    f.glyphs.emplace_back(first, first + f.height * f.bytesPerRow);
  }
  // One list per glyph, even without a table, so addEntry can index by glyph number.
  f.sequences.resize(count);
}

// Records one table entry for glyph g: a lone character, or a sequence.
void addEntry(PsfFont& f, int g, const std::u32string& chars, bool isSequence) {
  if (chars.empty()) return;
  if (isSequence) {
    if (chars.size() == 1)
      f.glyphForChar.try_emplace(chars[0], g);  // a one-character "sequence"
    else
      f.sequences[g].push_back(chars);
    return;
  }
  // try_emplace keeps the earlier entry: if glyphs 5 and 9 both list 'A', it stays with 5.
  for (char32_t c : chars) f.glyphForChar.try_emplace(c, g);
}

void readPsf1Table(PsfFont& f, std::span<const std::uint8_t> b, std::size_t at) {
  for (int g = 0; g < static_cast<int>(f.glyphs.size()); ++g) {
    std::u32string singles, seq;
    bool inSeq = false;
    for (;;) {
      if (at + 2 > b.size()) fail("truncated unicode table");
      std::uint16_t u = static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
      at += 2;
      // Either marker ends the sequence in progress. The units 0x41, 0xFFFE, 0x65, 0x301, 0xFFFF
      // give the single character 0x41 and the sequence 0x65 0x301.
      if (u == kPsf1Separator || u == kPsf1StartSeq) {
        if (inSeq) addEntry(f, g, seq, true);
        seq.clear();
        if (u == kPsf1Separator) break;
        inSeq = true;
      } else {
        (inSeq ? seq : singles).push_back(u);
      }
    }
    addEntry(f, g, singles, false);
  }
}

// One UTF-8 character from b at `at`; advances `at`.
char32_t decodeUtf8(std::span<const std::uint8_t> b, std::size_t& at) {
  std::uint8_t lead = b[at++];
  int extra;
  char32_t c;
  if (lead < 0x80) return lead;
  // The lead byte's high bits tell how many continuation bytes follow, each adding six bits: 0xC3
  // 0xA9 gives 3 << 6 | 0x29, which is 0xE9.
  if ((lead & 0xE0) == 0xC0)
    extra = 1, c = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0)
    extra = 2, c = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0)
    extra = 3, c = lead & 0x07;
  else
    fail("bad UTF-8 in unicode table");
  for (int i = 0; i < extra; ++i) {
    if (at >= b.size() || (b[at] & 0xC0) != 0x80) fail("bad UTF-8 in unicode table");
    c = c << 6 | (b[at++] & 0x3F);
  }
  return c;
}

void readPsf2Table(PsfFont& f, std::span<const std::uint8_t> b, std::size_t at) {
  for (int g = 0; g < static_cast<int>(f.glyphs.size()); ++g) {
    std::u32string singles, seq;
    bool inSeq = false;
    for (;;) {
      if (at >= b.size()) fail("truncated unicode table");
      std::uint8_t byte = b[at];
      // The markers 0xFF and 0xFE never occur in UTF-8, so looking at one byte is enough to tell
      // them from a character.
      if (byte == kPsf2Separator || byte == kPsf2StartSeq) {
        ++at;
        if (inSeq) addEntry(f, g, seq, true);
        seq.clear();
        if (byte == kPsf2Separator) break;
        inSeq = true;
      } else {
        (inSeq ? seq : singles).push_back(decodeUtf8(b, at));
      }
    }
    addEntry(f, g, singles, false);
  }
}

}  // namespace

std::optional<int> PsfFont::glyphFor(char32_t c) const {
  if (!hasUnicodeTable) {
    // Comparing with the glyph count keeps codes past the end of the font from becoming indexes.
    if (c < glyphs.size()) return static_cast<int>(c);
    return std::nullopt;
  }
  auto it = glyphForChar.find(c);
  if (it == glyphForChar.end()) return std::nullopt;
  return it->second;
}

// Does no bounds check: g, x and y must lie inside the font. In a font 12 wide, x = 10 is mask
// 0x20 of the row's second byte.
bool PsfFont::pixel(int g, int x, int y) const { return glyphs[g][y * bytesPerRow + x / 8] & (0x80 >> (x % 8)); }

PsfFont parsePsf(std::span<const std::uint8_t> b) {
  PsfFont f;
  if (b.size() >= 4 && b[0] == kPsf1Magic0 && b[1] == kPsf1Magic1) {
    std::uint8_t mode = b[2];
    f.width = 8;
    f.height = b[3];
    f.bytesPerRow = 1;
    if (f.height == 0) fail("zero glyph height");
    std::size_t count = (mode & kPsf1Mode512) ? 512 : 256;
    readGlyphs(f, b, 4, count, f.height);
    // Either mode bit means that a table follows the glyphs.
    f.hasUnicodeTable = mode & (kPsf1ModeHasTab | kPsf1ModeSeq);
    if (f.hasUnicodeTable) readPsf1Table(f, b, 4 + count * f.height);
    return f;
  }
  if (b.size() >= 32 && le32(b, 0) == kPsf2Magic) {
    std::uint32_t headerSize = le32(b, 8), flags = le32(b, 12), count = le32(b, 16), bytesPerGlyph = le32(b, 20),
                  height = le32(b, 24), width = le32(b, 28);
    // These limits are checked while the values are still unsigned, so the casts to int below
    // cannot change them.
    if (width == 0 || height == 0 || width > 64 || height > 64) fail("unsupported glyph size");
    if (count == 0 || count > 65536) fail("bad glyph count");
    if (headerSize < 32 || headerSize > b.size()) fail("bad header size");
    f.width = static_cast<int>(width);
    f.height = static_cast<int>(height);
    // Rows are padded to whole bytes: a width of 12 takes 2.
    f.bytesPerRow = static_cast<int>((width + 7) / 8);
    // Glyphs start where the header says it ends, so a header longer than 32 bytes is skipped
    // over.
    readGlyphs(f, b, headerSize, count, bytesPerGlyph);
    f.hasUnicodeTable = flags & kPsf2HasUnicodeTable;
    if (f.hasUnicodeTable) readPsf2Table(f, b, headerSize + std::size_t{count} * bytesPerGlyph);
    return f;
  }
  fail("not a PSF1 or PSF2 font");
}

PsfFont loadPsfFile(const std::string& path) {
  try {
    return parsePsf(gunzipIfCompressed(readFileBytes(path)));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

}  // namespace tuvonel::fontconv
