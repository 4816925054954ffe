// Outside text in messages: nothing a terminal would obey gets through.
#include "backends/common/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

#include "test_names.h"

namespace tuvonel::launch {
namespace {

// One row holds an input and what each of the two functions must make of it. The input "a\nb\r"
// must come out as $'a\012b\015' from shellQuoted and as a\012b\015 from withoutControls.
struct QuoteCase {
  const char* name;
  // Built from C strings, so a text ends at its first zero byte and no row can hold one. A hex
  // escape takes every hex digit after it, which is why rows split a literal before a letter or
  // digit that must stay apart, as in "\x9b" "2J".
  std::string text, quoted, unquoted;
};

class Quoting : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(Quoting, EscapesWhatATerminalWouldObey) {
  // Text with nothing to escape goes in plain single quotes, an inner quote becoming '\''. One
  // byte to escape moves the whole text into $'...', where quotes and backslashes take a backslash
  // too.
  EXPECT_EQ(shellQuoted(GetParam().text), GetParam().quoted);
  // Only the octal escapes are added here: a backslash already in the text stays single, so quote,
  // backslash, tab gives '\\011.
  EXPECT_EQ(withoutControls(GetParam().text), GetParam().unquoted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, Quoting,
    ::testing::Values(
        QuoteCase{"a plain name", "/home/a/lib", "'/home/a/lib'", "/home/a/lib"},
        QuoteCase{"empty", "", "''", ""},
        QuoteCase{"spaces and a quote", "it's mine", "'it'\\''s mine'", "it's mine"},
        QuoteCase{"a title and a clear", "evil\x1b]0;PWNED\a\x1b[2J", "$'evil\\033]0;PWNED\\007\\033[2J'",
                  "evil\\033]0;PWNED\\007\\033[2J"},
        QuoteCase{"a line end", "a\nb\r", "$'a\\012b\\015'", "a\\012b\\015"},
        QuoteCase{"a quote and a backslash beside a control", "'\\\t", "$'\\'\\\\\\011'", "'\\\\011"},
        QuoteCase{"DEL", "x\x7f", "$'x\\177'", "x\\177"},
        QuoteCase{"UTF-8 letters stay", "B\xc3\xbc" "cher \xe2\x82\xac", "'B\xc3\xbc" "cher \xe2\x82\xac'",
                  "B\xc3\xbc" "cher \xe2\x82\xac"},
        QuoteCase{"a C1 CSI as one byte", "a\x9b" "2J", "$'a\\2332J'", "a\\2332J"},
        QuoteCase{"a C1 CSI in UTF-8", "a\xc2\x9b" "2J", "$'a\\302\\2332J'", "a\\302\\2332J"},
        QuoteCase{"the first C1 control", "\xc2\x80", "$'\\302\\200'", "\\302\\200"},
        QuoteCase{"the last C1 control", "\xc2\x9f", "$'\\302\\237'", "\\302\\237"},
        QuoteCase{"the first letter past the C1 controls stays", "\xc2\xa0", "'\xc2\xa0'", "\xc2\xa0"},
        QuoteCase{"an overlong slash", "\xc0\xaf", "$'\\300\\257'", "\\300\\257"},
        QuoteCase{"a cut-off character", "x\xe2\x82", "$'x\\342\\202'", "x\\342\\202"},
        QuoteCase{"a surrogate", "\xed\xa0\x80", "$'\\355\\240\\200'", "\\355\\240\\200"},
        QuoteCase{"a right-to-left override", "a\xe2\x80\xaetxt.exe", "$'a\\342\\200\\256txt.exe'",
                  "a\\342\\200\\256txt.exe"},
        QuoteCase{"a right-to-left isolate and a mark", "\xe2\x81\xa7x\xe2\x80\x8f",
                  "$'\\342\\201\\247x\\342\\200\\217'", "\\342\\201\\247x\\342\\200\\217"},
        QuoteCase{"an Arabic letter mark", "\xd8\x9c", "$'\\330\\234'", "\\330\\234"},
        QuoteCase{"a zero-width joiner stays", "a\xe2\x80\x8d" "b", "'a\xe2\x80\x8d" "b'", "a\xe2\x80\x8d" "b"}),
    [](const ::testing::TestParamInfo<QuoteCase>& info) { return testing::caseName(info.param.name, info.index); });
// clang-format on

}  // namespace
}  // namespace tuvonel::launch
