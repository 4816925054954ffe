#include "tools/fontconv/psf_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

#include "psf_fixtures.h"
#include "tools/fontconv/file_bytes.h"

namespace tuvonel::fontconv {
namespace {

using test::Bytes;
using test::fixtureRow;

struct Lookup {
  char32_t c;
  int glyph;  // -1: not in the font
};

void expectLookups(const PsfFont& f, const std::vector<Lookup>& cases) {
  for (const auto& l : cases) {
    auto g = f.glyphFor(l.c);
    if (l.glyph < 0) {
      EXPECT_FALSE(g) << "U+" << std::hex << static_cast<unsigned>(l.c);
    } else {
      ASSERT_TRUE(g) << "U+" << std::hex << static_cast<unsigned>(l.c);
      EXPECT_EQ(*g, l.glyph) << "U+" << std::hex << static_cast<unsigned>(l.c);
      EXPECT_EQ(f.glyphs[*g][0], fixtureRow(l.glyph));
    }
  }
}

TEST(PsfReader, Psf1TableWithSequences) {
  // Glyph 1: 'A' and U+0391; also the sequence A + combining ring, which
  // must not make U+030A itself map to glyph 1. Glyph 2: only a sequence
  // E + U+0301. Glyph 4 lists 'A' again and loses it to glyph 1.
  // clang-format off
  auto table = test::psf1Table(256, {{},
                                     {u"A", u"\u0391", u"A\u030A"},
                                     {u"E\u0301"},
                                     {u"\u2302"},
                                     {u"A"}});
  // clang-format on
  PsfFont f = parsePsf(test::psf1(256, 16, table));
  EXPECT_EQ(f.width, 8);
  EXPECT_EQ(f.height, 16);
  ASSERT_EQ(f.glyphs.size(), 256u);
  EXPECT_TRUE(f.hasUnicodeTable);
  expectLookups(f, {{U'A', 1}, {0x0391, 1}, {0x030A, -1}, {U'E', -1}, {0x0301, -1}, {0x2302, 3}, {U'B', -1}});
  ASSERT_EQ(f.sequences[1].size(), 1u);
  EXPECT_EQ(f.sequences[1][0], U"A\u030A");
  ASSERT_EQ(f.sequences[2].size(), 1u);
  EXPECT_EQ(f.sequences[2][0], U"E\u0301");
}

TEST(PsfReader, Psf1OneCharacterSequenceCountsAsCharacter) {
  std::vector<std::uint16_t> table;
  for (int g = 0; g < 256; ++g) {
    if (g == 7) table.insert(table.end(), {0xFFFE, 0x2022});
    if (g == 8) table.insert(table.end(), {0x0042, 0xFFFE, 0x0042, 0x0308, 0xFFFE, 0x2460});
    table.push_back(0xFFFF);
  }
  PsfFont f = parsePsf(test::psf1(256, 16, table));
  expectLookups(f, {{0x2022, 7}, {U'B', 8}, {0x2460, 8}, {0x0308, -1}});
}

TEST(PsfReader, Psf1With512GlyphsReadsTableAfterAllOfThem) {
  // Glyph 300 holds U+00E5.
  std::vector<std::uint16_t> t;
  for (int g = 0; g < 512; ++g) {
    if (g == 300) t.push_back(0x00E5);
    t.push_back(0xFFFF);
  }
  PsfFont f = parsePsf(test::psf1(512, 14, t));
  EXPECT_EQ(f.height, 14);
  ASSERT_EQ(f.glyphs.size(), 512u);
  expectLookups(f, {{0x00E5, 300}});
}

TEST(PsfReader, FontWithoutTableMapsPositionToCode) {
  PsfFont f = parsePsf(test::psf1(256, 16, {}));
  EXPECT_FALSE(f.hasUnicodeTable);
  expectLookups(f, {{0, 0}, {U'A', 65}, {255, 255}, {256, -1}});
}

TEST(PsfReader, Psf2Utf8TableWithSequences) {
  // Glyph 0: 'a' then sequence a + U+0301; glyph 1: U+00E9 (2 bytes) and
  // U+2592 (3 bytes); glyph 2: U+1F600 (4 bytes); glyph 3: nothing.
  // clang-format off
  std::string table = "a\xFE" "a\xCC\x81\xFF"
                      "\xC3\xA9\xE2\x96\x92\xFF"
                      "\xF0\x9F\x98\x80\xFF"
                      "\xFF";
  // clang-format on
  PsfFont f = parsePsf(test::psf2(4, 8, 16, table));
  EXPECT_TRUE(f.hasUnicodeTable);
  expectLookups(f, {{U'a', 0}, {0x0301, -1}, {0x00E9, 1}, {0x2592, 1}, {0x1F600, 2}});
  ASSERT_EQ(f.sequences[0].size(), 1u);
  EXPECT_EQ(f.sequences[0][0], U"a\u0301");
}

TEST(PsfReader, Psf2WideGlyphsAndLongHeader) {
  // 12 pixels wide: two bytes a row. A 40-byte header: glyphs start later.
  PsfFont f = parsePsf(test::psf2(2, 12, 10, "", 40));
  EXPECT_EQ(f.width, 12);
  EXPECT_EQ(f.bytesPerRow, 2);
  ASSERT_EQ(f.glyphs.size(), 2u);
  EXPECT_EQ(f.glyphs[1].size(), 20u);
  EXPECT_EQ(f.glyphs[1][0], fixtureRow(1));
  // Row byte 0x02 = 00000010: pixel 6 of the first byte; second byte 0x02: pixel 14.
  EXPECT_TRUE(f.pixel(1, 6, 0));
  EXPECT_FALSE(f.pixel(1, 7, 0));
  EXPECT_TRUE(f.pixel(1, 14, 9));
}

TEST(PsfReader, RejectsMalformedFonts) {
  auto goodPsf1 = test::psf1(256, 16, test::psf1Table(256, {{u"A"}}));
  // clang-format off
  auto goodPsf2 = test::psf2(2, 8, 16, "a\xFF" "b\xFF");
  // clang-format on
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"wrong magic", Bytes{0x37, 0x04, 0x00, 0x10}},
      {"PSF1 glyphs cut short", Bytes(goodPsf1.begin(), goodPsf1.begin() + 4 + 255 * 16)},
      {"PSF1 table cut short", Bytes(goodPsf1.begin(), goodPsf1.end() - 2)},
      {"PSF1 zero height", test::psf1(256, 0, {})},
      {"PSF2 table cut short", Bytes(goodPsf2.begin(), goodPsf2.end() - 1)},
      {"PSF2 bad UTF-8", test::psf2(1, 8, 16, "\xC3(\xFF")},
      {"PSF2 header past the end", test::psf2(1, 8, 16, "", 32)},
  };
  // A header size claiming more than the file holds.
  cases.back().bytes[8] = 0xFF, cases.back().bytes[9] = 0xFF;
  for (const auto& c : cases) EXPECT_THROW(parsePsf(c.bytes), std::runtime_error) << c.what;
  EXPECT_NO_THROW(parsePsf(goodPsf1));
  EXPECT_NO_THROW(parsePsf(goodPsf2));
}

Bytes gzip(const Bytes& raw) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  Bytes out(deflateBound(&z, raw.size()) + 32);
  z.next_in = const_cast<Bytef*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST(PsfReader, ReadsGzipCompressedFonts) {
  Bytes raw = test::psf1(256, 16, test::psf1Table(256, {{}, {u"\u263A"}}));
  Bytes packed = gzip(raw);
  ASSERT_NE(packed, raw);
  EXPECT_EQ(gunzipIfCompressed(packed), raw);
  EXPECT_EQ(gunzipIfCompressed(raw), raw);  // not compressed: as it is
  PsfFont f = parsePsf(gunzipIfCompressed(packed));
  expectLookups(f, {{0x263A, 1}});

  Bytes truncated(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
  EXPECT_THROW(gunzipIfCompressed(truncated), std::runtime_error);
}

}  // namespace
}  // namespace tuvonel::fontconv
