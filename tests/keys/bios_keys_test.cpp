// The shared key table against the PC's own codes, every row: what INT 16h
// hands back for each named key alone and with Shift, Ctrl and Alt, as the
// PC's published scan-code table lists them (hex, "00 48" is byte 0 then
// scan code 48h; "--" where the BIOS has no key), and the keys the
// program's menus and viewer compare against.
#include "backends/keys/bios_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "console/console.h"
#include "test_names.h"

namespace tuvonel::keys {
namespace {

// "00 48" -> {0, 0x48}; "0D" -> {0x0D}; "--" -> "".
std::string bytesOf(const char* hex) {
  // The bytes are pushed one at a time because most codes begin with a zero byte: a string made
  // from a C literal would end there, while "00 48" here gives a string of length two.
  std::string bytes;
  std::istringstream in(hex);
  // Words are split at white space and read as base 16. "8D" becomes the int 141 and then the char
  // holding that byte, whatever the sign of char. A lone "--" adds nothing, so a key the BIOS
  // lacks is expected to come back as the empty string.
  for (std::string word; in >> word;)
    if (word != "--") bytes.push_back(static_cast<char>(std::stoi(word, nullptr, 16)));
  return bytes;
}

// One key with its expected code in each modifier state, still as hex text. The pointers refer to
// string literals, so the copies gtest makes of a row stay valid.
struct Row {
  const char* name;
  PcKey key;
  const char *plain, *shift, *ctrl, *alt;
};

// A two-byte code starts with 00, and a one-byte code is the character itself, so one key can
// change length with its modifier: Return is 0D alone but 00 1C with Alt. Back-tab stands for Tab
// with Shift already applied, which is why its plain code, 00 0F, equals the Shift column of Tab.
const Row kScanCodeTable[] = {
    {"Up", PcKey::up, "00 48", "00 48", "00 8D", "00 98"},
    {"Down", PcKey::down, "00 50", "00 50", "00 91", "00 A0"},
    {"Left", PcKey::left, "00 4B", "00 4B", "00 73", "00 9B"},
    {"Right", PcKey::right, "00 4D", "00 4D", "00 74", "00 9D"},
    {"Home", PcKey::home, "00 47", "00 47", "00 77", "00 97"},
    {"End", PcKey::end, "00 4F", "00 4F", "00 75", "00 9F"},
    {"PgUp", PcKey::pageUp, "00 49", "00 49", "00 84", "00 99"},
    {"PgDn", PcKey::pageDown, "00 51", "00 51", "00 76", "00 A1"},
    {"Ins", PcKey::insert, "00 52", "00 52", "00 92", "00 A2"},
    {"Del", PcKey::del, "00 53", "00 53", "00 93", "00 A3"},
    {"F1", PcKey::f1, "00 3B", "00 54", "00 5E", "00 68"},
    {"F2", PcKey::f2, "00 3C", "00 55", "00 5F", "00 69"},
    {"F3", PcKey::f3, "00 3D", "00 56", "00 60", "00 6A"},
    {"F4", PcKey::f4, "00 3E", "00 57", "00 61", "00 6B"},
    {"F5", PcKey::f5, "00 3F", "00 58", "00 62", "00 6C"},
    {"F6", PcKey::f6, "00 40", "00 59", "00 63", "00 6D"},
    {"F7", PcKey::f7, "00 41", "00 5A", "00 64", "00 6E"},
    {"F8", PcKey::f8, "00 42", "00 5B", "00 65", "00 6F"},
    {"F9", PcKey::f9, "00 43", "00 5C", "00 66", "00 70"},
    {"F10", PcKey::f10, "00 44", "00 5D", "00 67", "00 71"},
    {"F11", PcKey::f11, "00 85", "00 87", "00 89", "00 8B"},
    {"F12", PcKey::f12, "00 86", "00 88", "00 8A", "00 8C"},
    {"Return", PcKey::enter, "0D", "0D", "0A", "00 1C"},
    {"keypad Enter", PcKey::keypadEnter, "0D", "0D", "0A", "00 A6"},
    {"Esc", PcKey::escape, "1B", "1B", "1B", "00 01"},
    {"Backspace", PcKey::backspace, "08", "08", "7F", "00 0E"},
    {"Tab", PcKey::tab, "09", "00 0F", "00 94", "00 A5"},
    {"back-tab", PcKey::backTab, "00 0F", "00 0F", "00 94", "00 A5"},
};

// gtest finds this overload through the namespace of Row, so it has to stay in the same one.
// Without it a failure would print the raw bytes of the struct instead of the key's name.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class ScanCodeTable : public ::testing::TestWithParam<Row> {};

// The four checks are EXPECTs, so one wrong column does not hide the others. For F11 with Ctrl,
// "00 89" must equal the two bytes 00 and 89h that biosKey returns.
TEST_P(ScanCodeTable, GivesThePcsCodesWithEveryModifier) {
  const Row& row = GetParam();
  EXPECT_EQ(biosKey(row.key, Modifier::none), bytesOf(row.plain));
  EXPECT_EQ(biosKey(row.key, Modifier::shift), bytesOf(row.shift));
  EXPECT_EQ(biosKey(row.key, Modifier::ctrl), bytesOf(row.ctrl));
  EXPECT_EQ(biosKey(row.key, Modifier::alt), bytesOf(row.alt));
}

// gtest accepts only letters, digits and underscores in a case name and needs each to be unique,
// so names such as "keypad Enter" cannot be used as they stand. caseName is given the index as
// well as the name.
INSTANTIATE_TEST_SUITE_P(Keys, ScanCodeTable, ::testing::ValuesIn(kScanCodeTable),
                         [](const auto& info) { return testing::caseName(info.param.name, info.index); });

// The set counts a key once however many rows it has, so a duplicated row cannot make up for a
// missing one. A key added to PcKey and counted in kPcKeyCount fails here until it has a row.
TEST(ScanCodeTable, HasARowForEveryKey) {
  std::set<PcKey> covered;
  for (const Row& row : kScanCodeTable) covered.insert(row.key);
  EXPECT_EQ(covered.size(), static_cast<std::size_t>(kPcKeyCount));
}

// functionKey(n) is the key the PC calls F(n + 1).
TEST(ScanCodeTable, FunctionKeysAreCountedFromF1) {
  for (int n = 0; n < 12; ++n) {
    const std::string name = "F" + std::to_string(n + 1);
    // The comparison is between a char pointer and a std::string, so it compares the text, not
    // addresses.
    const Row* row = std::find_if(std::begin(kScanCodeTable), std::end(kScanCodeTable),
                                  [&](const Row& r) { return r.name == name; });
    // ASSERT leaves the test when the row is missing. An EXPECT would go on to dereference the end
    // iterator below.
    ASSERT_NE(row, std::end(kScanCodeTable)) << name;
    EXPECT_EQ(biosKey(functionKey(n), Modifier::none), bytesOf(row->plain)) << name;
  }
}

// Every key name the program's menus and viewer compare pollKey's keys
// against is the key the table gives for that key pressed alone: were one to
// drift from the BIOS's code, the real key would no longer do its job.
struct ComparedKey {
  const char* name;
  // The reference is bound when the table is initialised and is not turned into a copy of the
  // string when gtest copies the row, so what it names must outlive the tests.
  const std::string& programCompares;  // console/console.h
  PcKey key;
};

const ComparedKey kComparedKeys[] = {
    {"Return", kReturn, PcKey::enter}, {"Esc", kEscape, PcKey::escape},  {"Up", kUp, PcKey::up},
    {"Down", kDown, PcKey::down},      {"PgUp", kPageUp, PcKey::pageUp}, {"PgDn", kPageDown, PcKey::pageDown},
};

void PrintTo(const ComparedKey& key, std::ostream* out) { *out << key.name; }

class KeysTheProgramCompares : public ::testing::TestWithParam<ComparedKey> {};

// The expected side is biosKey's own answer, which ScanCodeTable holds to the published codes.
// Together the two tests tie kUp, for one, to the bytes 00 48.
TEST_P(KeysTheProgramCompares, AreTheKeysTheTableGives) {
  EXPECT_EQ(GetParam().programCompares, biosKey(GetParam().key, Modifier::none));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysTheProgramCompares, ::testing::ValuesIn(kComparedKeys),
                         [](const auto& info) { return testing::caseName(info.param.name, info.index); });

// Expected codes for a key that types a character, in the same hex text as Row. Ctrl with a letter
// gives its place in the alphabet, as 'c' gives 03. Ctrl with '2' gives the two bytes 00 03, which
// the leading zero keeps apart from it.
struct CharacterRow {
  char character;
  const char *ctrl, *alt;
};

// The character keys of the US keyboard with Ctrl and Alt.
const CharacterRow kCharacterKeys[] = {
    // clang-format off
    {'q', "11", "00 10"}, {'w', "17", "00 11"}, {'e', "05", "00 12"}, {'r', "12", "00 13"},
    {'t', "14", "00 14"}, {'y', "19", "00 15"}, {'u', "15", "00 16"}, {'i', "09", "00 17"},
    {'o', "0F", "00 18"}, {'p', "10", "00 19"}, {'[', "1B", "00 1A"}, {']', "1D", "00 1B"},
    {'a', "01", "00 1E"}, {'s', "13", "00 1F"}, {'d', "04", "00 20"}, {'f', "06", "00 21"},
    {'g', "07", "00 22"}, {'h', "08", "00 23"}, {'j', "0A", "00 24"}, {'k', "0B", "00 25"},
    {'l', "0C", "00 26"}, {';', "--", "00 27"}, {'\'', "--", "00 28"}, {'`', "--", "00 29"},
    {'\\', "1C", "00 2B"}, {'z', "1A", "00 2C"}, {'x', "18", "00 2D"}, {'c', "03", "00 2E"},
    {'v', "16", "00 2F"}, {'b', "02", "00 30"}, {'n', "0E", "00 31"}, {'m', "0D", "00 32"},
    {',', "--", "00 33"}, {'.', "--", "00 34"}, {'/', "--", "00 35"}, {'1', "--", "00 78"},
    {'2', "00 03", "00 79"}, {'3', "--", "00 7A"}, {'4', "--", "00 7B"}, {'5', "--", "00 7C"},
    {'6', "1E", "00 7D"}, {'7', "--", "00 7E"}, {'8', "--", "00 7F"}, {'9', "--", "00 80"},
    {'0', "--", "00 81"}, {'-', "1F", "00 82"}, {'=', "--", "00 83"}, {'*', "--", "--"},
    {'!', "--", "--"},
    // clang-format on
};

TEST(CharacterKeys, GiveThePcsCodesWithCtrlAndAltInEitherCase) {
  for (const CharacterRow& row : kCharacterKeys) {
    // All rows run inside one test, so the trace is what tells which character failed.
    SCOPED_TRACE(std::string(1, row.character));
    EXPECT_EQ(ctrlKeyOf(row.character), bytesOf(row.ctrl));
    EXPECT_EQ(altKeyOf(row.character), bytesOf(row.alt));
    // Only letters have a second case to try: 'q' - 'a' + 'A' is 'Q', and both must give 11h with
    // Ctrl. The same sum on '[' or '2' would give an unrelated character.
    if (row.character >= 'a' && row.character <= 'z') {
      const char upper = static_cast<char>(row.character - 'a' + 'A');
      EXPECT_EQ(ctrlKeyOf(upper), bytesOf(row.ctrl));
      EXPECT_EQ(altKeyOf(upper), bytesOf(row.alt));
    }
  }
}

// These arrive as control bytes, not printable characters, yet must give the codes in the Alt
// column for Backspace, Tab and Return. Both 08 and 7F count as Backspace.
TEST(CharacterKeys, AltWithTheControlCharactersTerminalsSend) {
  EXPECT_EQ(altKeyOf('\b'), bytesOf("00 0E"));
  EXPECT_EQ(altKeyOf('\x7f'), bytesOf("00 0E"));
  EXPECT_EQ(altKeyOf('\t'), bytesOf("00 A5"));
  EXPECT_EQ(altKeyOf('\r'), bytesOf("00 1C"));
}

// The stronger modifier is second in the first pair and first in the next, so a function that
// merely returned one of its arguments would fail.
TEST(Modifiers, AltOutweighsCtrlAndCtrlShift) {
  EXPECT_EQ(strongerOf(Modifier::shift, Modifier::alt), Modifier::alt);
  EXPECT_EQ(strongerOf(Modifier::ctrl, Modifier::shift), Modifier::ctrl);
  EXPECT_EQ(strongerOf(Modifier::none, Modifier::shift), Modifier::shift);
}

}  // namespace
}  // namespace tuvonel::keys
