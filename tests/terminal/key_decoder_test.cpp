// Real byte sequences of xterm, VT220, rxvt, the Linux console, tmux and
// screen, decoded to the BIOS keys the program compares against.
#include "backends/terminal/key_decoder.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

namespace tuvonel::terminal {
namespace {

using namespace std::string_literals;
using Keys = std::vector<std::string>;

// The answer is two characters, a NUL and then the scan code, so Up, ext(72), is "\0H". The braces
// matter: in parentheses the same arguments would mean a count of zero characters and give an
// empty string. The cast is needed because the braces refuse a narrowing int, and codes such as
// 133 do not fit a signed char.
std::string ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// One row of the table: the bytes fed and the keys that must come out, in order. Bytes holding a
// NUL need the s suffix, as Ctrl-@ has it; from a plain literal the string would stop at the NUL
// and the case would feed nothing.
struct Case {
  const char* name;
  std::string bytes;
  Keys keys;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as Case. With
// it a failure shows the case by name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// clang-format off
const Case kCases[] = {
    {"Return is CR, and LF too", "\r\n", {"\r", "\r"}},
    {"Backspace as BS and as DEL", "\b\x7f", {"\b", "\b"}},
    {"Tab and Shift-Tab", "\t\x1b[Z", {"\t", ext(15)}},
    {"Ctrl with letters, Ctrl-C and Ctrl-Z among them", "\x01\x03\x1a", {"\x01", "\x03", "\x1a"}},
    {"Ctrl-@", "\x00"s, {ext(3)}},
    {"printable ASCII", "aZ ~", {"a", "Z", " ", "~"}},
    {"UTF-8 letters and box drawing as code page 437", "\xc3\xa9\xc3\xbc\xe2\x95\x90", {"\x82", "\x81", "\xcd"}},
    {"UTF-8 without a code page 437 form is dropped", "\xe2\x82\xac" "x", {"x"}},
    {"graphic forms of control codes type no control key", "\xe2\x98\xba\xe2\x8c\x82" "x", {"x"}},  // smiley, house
    {"cursor keys, normal and application mode", "\x1b[A\x1b[B\x1b[D\x1b[C\x1bOA\x1bOB\x1bOD\x1bOC",
     {ext(72), ext(80), ext(75), ext(77), ext(72), ext(80), ext(75), ext(77)}},
    {"Home and End, xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {ext(71), ext(79), ext(71), ext(79)}},
    {"editing keys, VT220", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
     {ext(71), ext(82), ext(83), ext(79), ext(73), ext(81)}},
    {"Home and End, rxvt", "\x1b[7~\x1b[8~", {ext(71), ext(79)}},
    {"F1-F4, SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
    {"F1-F12, VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
     {ext(59), ext(60), ext(61), ext(62), ext(63), ext(64), ext(65), ext(66), ext(67), ext(68), ext(133), ext(134)}},
    {"F1-F5, Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    {"Shift, Ctrl and Alt with F1 and F10, xterm", "\x1b[1;2P\x1b[21;2~\x1b[1;5P\x1b[21;5~\x1b[1;3P\x1b[21;3~",
     {ext(84), ext(93), ext(94), ext(103), ext(104), ext(113)}},
    {"F11 and F12 with modifiers", "\x1b[23;2~\x1b[24;2~\x1b[23;5~\x1b[24;3~", {ext(135), ext(136), ext(137), ext(140)}},
    {"Alt wins over Ctrl, Ctrl over Shift", "\x1b[1;7P\x1b[1;6P\x1b[1;8A", {ext(104), ext(94), ext(152)}},
    {"Shift with F3-F10 as F13-F20", "\x1b[25~\x1b[28~\x1b[34~", {ext(86), ext(88), ext(93)}},
    {"Ctrl with arrows, xterm", "\x1b[1;5D\x1b[1;5C\x1b[1;5A\x1b[1;5B", {ext(115), ext(116), ext(141), ext(145)}},
    {"Ctrl with Home, End, PgUp, PgDn", "\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~", {ext(119), ext(117), ext(132), ext(118)}},
    {"Shift with an arrow is the arrow", "\x1b[1;2A\x1b[b", {ext(72), ext(80)}},
    {"Ctrl with arrows, rxvt", "\x1bOa\x1bOb\x1bOc\x1bOd", {ext(141), ext(145), ext(116), ext(115)}},
    {"rxvt's modifier finals", "\x1b[5^\x1b[6^\x1b[7^\x1b[8^\x1b[11^\x1b[11@\x1b[12$",
     {ext(132), ext(118), ext(119), ext(117), ext(94), ext(94), ext(85)}},
    {"modifier digit after SS3, old xterm", "\x1bO5P\x1bO2Q", {ext(94), ext(85)}},
    {"Alt with letters", "\x1bq\x1bm\x1b" "A\x1bz", {ext(16), ext(50), ext(30), ext(44)}},
    {"Alt with digits", "\x1b" "1\x1b" "9\x1b" "0", {ext(120), ext(128), ext(129)}},
    {"Alt with a sequence, rxvt", "\x1b\x1b[A\x1b\x1bOP", {ext(152), ext(104)}},
    {"Esc, then Alt with a letter", "\x1b\x1bx", {"\x1b", ext(45)}},
    {"keypad in application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {"\r", "0", "9", "+"}},
    {"graphics replies (APC strings) are swallowed whole", "\x1b_Gi=31;OK\x1b\\a\x1b_Gi=1;ENOENT:x\x1b\\b", {"a", "b"}},
    {"an ESC in a graphics reply ends it and starts a key", "\x1b_Gi=31;O\x1b[Bb\x1b_G\x1b\x1b[A",
     {ext(80), "b", ext(152)}},
    {"unknown sequences are swallowed whole", "\x1b[99~a\x1b[12;24;36;48;60;72qb\x1b[5;5;5;5;5;5;5;5;5;5;5;5;5zc",
     {"a", "b", "c"}},
    {"replies and reports are never keys", "\x1b[?1;2c\x1b[?2026;2$y\x1b[<0;10;5M\x1b[M !!\x1b[I\x1b[O", {}},
    {"paste markers go, the text stays", "\x1b[200~hi\x1b[201~", {"h", "i"}},
    {"CAN cancels a sequence", "\x1b[1;\x18" "a", {"a"}},
    // The kitty keyboard protocol, as kitty sends it: Num Lock's bit (128)
    // and Caps Lock's (64) ride along in the modifiers.
    {"kitty keys: Esc, Ctrl and Alt with letters, Ctrl-C", "\x1b[27u\x1b[102;5u\x1b[103;133u\x1b[120;3u\x1b[99;133u",
     {"\x1b", "\x06", "\x07", ext(45), "\x03"}},
    {"kitty keys: the keypad by its own numbers", "\x1b[57419u\x1b[57423u\x1b[57414u\x1b[57399u\x1b[57421;5u",
     {ext(72), ext(71), "\r", "0", ext(132)}},
    {"kitty keys: Return and arrows with a lock's bit", "\x1b[13;129u\x1b[1;129B\x1b[9;2u", {"\r", ext(80), ext(15)}},
    {"kitty keys the PC has not got, and the protocol's reply", "\x1b[57358u\x1b[57441;2u\x1b[?1ux", {"x"}},
    {"a control byte cuts a sequence and counts", "\x1b[1\r", {"\r"}},
    {"ESC inside a sequence starts a new one", "\x1b[1;\x1b[B", {ext(80)}},
    {"stray and invalid UTF-8 bytes are dropped", "\xff\xfe\x80" "a\xc3(", {"a", "("}},
};
// clang-format on

class KeyDecoderDecodes : public ::testing::TestWithParam<Case> {};

// Runs each case through two fresh decoders, first in one feed and then a byte at a time. Both
// must give the same keys, so a sequence may be split at any point between reads: ESC, [ and A fed
// apart are still one Up, as long as no time-out comes between them.
TEST_P(KeyDecoderDecodes, WholeAndOneByteAtATime) {
  const Case& c = GetParam();
  KeyDecoder whole;
  Keys keys;
  whole.feed(c.bytes, keys);
  EXPECT_EQ(keys, c.keys);
  // Holds because the cases end on a finished key or sequence. A case ending in a lone ESC or half
  // a character would fail here; such input belongs to the time-out test below.
  EXPECT_FALSE(whole.pending());

  KeyDecoder split;
  // feed appends to the vector and leaves what is there, so the first decoder's keys must go
  // before the second run.
  keys.clear();
  // The view covers a loop variable that lives for one pass only, so whatever the decoder still
  // needs at the next byte it has to keep itself.
  for (char byte : c.bytes) split.feed(std::string_view(&byte, 1), keys);
  EXPECT_EQ(keys, c.keys);
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique, so
// the generator drops everything else: "Ctrl-@" becomes "Ctrl". Two case names differing only in
// spaces or punctuation would therefore clash.
INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoderDecodes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

using Kind = MouseReport::Kind;
using Button = MouseReport::Button;
using Reports = std::vector<MouseReport>;

// Builds an expected report. Column and row count from 1, as in the bytes: "0;10;5" is column 10,
// row 5. The wheel comes last here so that presses and moves can omit it, though its field stands
// before the column; designated initializers must follow the order of the fields.
MouseReport at(Kind kind, Button button, int column, int row, int wheel = 0) {
  return MouseReport{.kind = kind, .button = button, .wheelSteps = wheel, .column = column, .row = row};
}

// Reports and keys are expected in separate lists, each in its own order; how the two interleave
// is not checked. In "reports among keys" the press arrives between Up and b, yet the lists are
// just press, release and a, Up, b, Down.
struct MouseCase {
  const char* name;
  // The first number adds up flags: 35 is 32 for motion plus 3 for no button, and 81 is 64 for the
  // wheel plus 16 for Ctrl plus 1 for toward the user, which leaves one wheel step of +1. A final
  // M is a press, m a release.
  std::string bytes;
  Reports reports;
  Keys keys;
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const MouseCase kMouseCases[] = {
    {"left press and release", "\x1b[<0;10;5M\x1b[<0;10;5m",
     {at(Kind::press, Button::left, 10, 5), at(Kind::release, Button::left, 10, 5)}, {}},
    {"right and middle buttons", "\x1b[<2;1;1M\x1b[<1;80;25M",
     {at(Kind::press, Button::right, 1, 1), at(Kind::press, Button::middle, 80, 25)}, {}},
    {"a drag and a move without a button", "\x1b[<32;3;4M\x1b[<35;5;6M",
     {at(Kind::move, Button::left, 3, 4), at(Kind::move, Button::none, 5, 6)}, {}},
    {"the wheel away and toward the user, sideways dropped", "\x1b[<64;7;8M\x1b[<65;7;8M\x1b[<66;7;8M",
     {at(Kind::wheel, Button::none, 7, 8, -1), at(Kind::wheel, Button::none, 7, 8, 1)}, {}},
    {"Shift, Meta and Ctrl change nothing", "\x1b[<4;2;2M\x1b[<24;2;2m\x1b[<81;2;2M",
     {at(Kind::press, Button::left, 2, 2), at(Kind::release, Button::left, 2, 2), at(Kind::wheel, Button::none, 2, 2, 1)},
     {}},
    {"wide terminals' large cells", "\x1b[<0;300;120M", {at(Kind::press, Button::left, 300, 120)}, {}},
    {"reports among keys", "a\x1b[A\x1b[<0;1;2Mb\x1b[<0;1;2m\x1b[B",
     {at(Kind::press, Button::left, 1, 2), at(Kind::release, Button::left, 1, 2)}, {"a", ext(72), "b", ext(80)}},
    {"malformed reports are dropped whole",
     "\x1b[<0;10M\x1b[<0;1;2;3M\x1b[<;1;2M\x1b[<0;0;5M\x1b[<3;1;1M\x1b[<0;1;1x\x1b[<128;1;1M"
     "\x1b[<0;1<;1M\x1b[<0;1 ;1M\x1b[?0;1;1M\x1b[<64;1;1m" "z", {}, {"z"}},
    {"a report cut by a key starts that key", "\x1b[<0;10\x1b[A", {}, {ext(72)}},
    {"X10 reports stay swallowed", "\x1b[M !!x", {}, {"x"}},
};
// clang-format on

class KeyDecoderMouse : public ::testing::TestWithParam<MouseCase> {};

// The decoder gathers mouse reports itself while feed hands out keys, so both results are checked
// after all the bytes are in. The second take must find nothing, or a caller polling after each
// read would handle a click twice.
TEST_P(KeyDecoderMouse, ReportsAreKeptApartFromKeysWholeAndOneByteAtATime) {
  const MouseCase& c = GetParam();
  for (bool byByte : {false, true}) {
    KeyDecoder decoder;
    Keys keys;
    if (byByte) {
      for (char byte : c.bytes) decoder.feed(std::string_view(&byte, 1), keys);
    } else {
      decoder.feed(c.bytes, keys);
    }
    EXPECT_EQ(decoder.takeMouseReports(), c.reports) << (byByte ? "byte by byte" : "whole");
    EXPECT_EQ(keys, c.keys);
    EXPECT_TRUE(decoder.takeMouseReports().empty()) << "taken once";
  }
}

// The names follow the same rule as for the key cases: letters and digits only, and still unique
// once the rest is dropped.
INSTANTIATE_TEST_SUITE_P(Reports, KeyDecoderMouse, ::testing::ValuesIn(kMouseCases),
                         [](const ::testing::TestParamInfo<MouseCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Nothing more came in time: what waits is taken as typed or dropped, and
// what comes later starts afresh.
TEST(KeyDecoder, TimingOutTakesALoneEscAndDropsACutOffSequence) {
  // before is fed, then the time-out strikes, then after is fed; keys is the sum of all three
  // steps.
  struct TimeOut {
    const char* name;
    std::string before, after;
    Keys keys;
  };
  const TimeOut cases[] = {
      {"a lone Esc", "\x1b", "", {"\x1b"}},
      {"Esc, later [A as typed", "\x1b", "[A", {"\x1b", "[", "A"}},
      {"two Escs", "\x1b\x1b", "", {"\x1b", "\x1b"}},
      {"Alt-[", "\x1b[", "", {ext(26)}},
      {"Alt-O", "\x1bO", "", {ext(24)}},
      {"a cut-off sequence", "\x1b[1;", "A", {"A"}},
      {"a cut-off character", "\xe2\x95", "b", {"b"}},
  };
  for (const TimeOut& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    Keys keys;
    decoder.feed(c.before, keys);
    // Each before must leave something undecided, or the time-out would have nothing to settle:
    // ESC [ may be Alt-[ or the start of a longer sequence.
    EXPECT_TRUE(decoder.pending());
    // What the time-out settles is appended to the same vector: ESC [ becomes ext(26), while ESC [
    // 1 ; can be no key and adds nothing.
    decoder.timeOut(keys);
    EXPECT_FALSE(decoder.pending());
    // Nothing of the earlier bytes may colour these: after the timed-out Esc, "[A" is two typed
    // characters and not the rest of an Up key.
    decoder.feed(c.after, keys);
    EXPECT_EQ(keys, c.keys);
  }
}

// After the graphics probe, its replies are replies however slowly they
// come: every byte of them may be followed by a time-out.
TEST(KeyDecoder, AwaitedRepliesDrippingInAreNeverKeys) {
  // Four replies in a row: graphics, cell size, text area size and, last, the device attributes,
  // whose final c ends the wait.
  const std::string replies = "\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[4;400;640t\x1b[?62;4c";
  KeyDecoder decoder;
  Keys keys;
  decoder.awaitReplies();
  // A key typed during the wait is still delivered.
  decoder.feed("a", keys);
  for (char byte : replies) {
    decoder.feed(std::string_view(&byte, 1), keys);
    // Without the wait, the time-out after the first ESC would yield an Esc key, and the rest of
    // the reply would come out as typed characters.
    decoder.timeOut(keys);
  }
  EXPECT_EQ(keys, (Keys{"a"}));
  EXPECT_FALSE(decoder.awaitingReplies()) << "the device attributes came: nothing more is awaited";
  decoder.feed("\x1b", keys);
  decoder.timeOut(keys);
  EXPECT_EQ(keys, (Keys{"a", "\x1b"})) << "a lone Esc is Esc again";
}

// While replies are awaited an ESC may be the start of one, so time-outs leave it held. The price
// is that Esc shows only when the wait ends, and that Esc followed slowly by x reads as Alt-x,
// ext(45).
TEST(KeyDecoder, WhileRepliesAreAwaitedALoneEscWaitsForWhatFollows) {
  struct Held {
    const char* name;
    std::string bytes;
    bool stop;  // the wait for replies is given up before the last time-out
    Keys keys;
  };
  const Held cases[] = {
      {"a lone Esc is held", "\x1b", false, {}},
      {"Esc, then a letter", "\x1bx", false, {ext(45)}},
      {"the wait given up: Esc", "\x1b", true, {"\x1b"}},
      {"a cut-off reply then an arrow", "\x1b_Gi=31;O\x1b[A", false, {ext(72)}},
      {"a cut-off reply, the wait given up: dropped", "\x1b_Gi=31;O", true, {}},
  };
  for (const Held& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    Keys keys;
    decoder.awaitReplies();
    // As above, each byte is followed by a time-out, so the held state has to outlast them. In the
    // cut-off reply before an arrow, the second ESC ends the reply, and ESC [ A then completes as
    // Up.
    for (char byte : c.bytes) {
      decoder.feed(std::string_view(&byte, 1), keys);
      decoder.timeOut(keys);
    }
    // Giving up the wait comes before the last time-out, which then acts as usual: the held ESC
    // becomes a key, the unfinished reply is dropped. In the other cases that time-out must change
    // nothing.
    if (c.stop) decoder.stopAwaitingReplies();
    decoder.timeOut(keys);
    EXPECT_EQ(keys, c.keys);
  }
}

// One sequence that never ends its parameters: memory stays flat, the
// sequence is no key, and what comes after it decodes as ever.
TEST(KeyDecoder, AnEndlessSequenceTakesNoMemory) {
  // 1 << 20 is 1,048,576 separators; fed 20 times they make 20,971,520 bytes with no final byte
  // among them, so the sequence stays open throughout.
  const std::string semicolons(1 << 20, ';');
  KeyDecoder decoder;
  Keys keys;
  const std::size_t before = mallinfo2().uordblks;
  decoder.feed("\x1b[", keys);
  for (int i = 0; i < 20; ++i) decoder.feed(semicolons, keys);  // 20 MB
  EXPECT_LT(mallinfo2().uordblks, before + 4096);
  EXPECT_TRUE(decoder.pending());
  // The A is the final byte the long sequence was waiting for and is swallowed with it. Only ESC [
  // B after it is a key, hence a single ext(80), Down.
  decoder.feed("A\x1b[B", keys);
  EXPECT_EQ(keys, (Keys{ext(80)}));
}

// With false the decoder takes bytes singly: E9 would open a three-byte character in UTF-8, but
// here it is a whole e acute, code 82h. FC gives 81h, and A4 is dropped without disturbing the a
// after it.
TEST(KeyDecoder, OutsideUtf8EachHighByteIsOneLatin1Character) {
  KeyDecoder decoder(false);
  Keys keys;
  // clang-format off
  decoder.feed("\xe9\xfc\xa4" "a", keys);  // e acute, u umlaut, a currency sign code page 437 lacks
  // clang-format on
  EXPECT_EQ(keys, (Keys{"\x82", "\x81", "a"}));
}

}  // namespace
}  // namespace tuvonel::terminal
