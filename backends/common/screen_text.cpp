/*
 * Turns code page 437 cells and file lines into UTF-8 for copying. Both pass through lineText, so
 * blanks are treated alike. The viewed file is known from the screen alone: viewedFileName reads
 * its name off the status row, and fileText then opens and reads the file afresh.
 */
#include "backends/common/screen_text.h"

#include <algorithm>
#include <utility>

#include "console/machine/code_page_437.h"
#include "console/machine/failures.h"
#include "console/machine/file_slot.h"

namespace tuvonel::copying {
namespace {

std::string rowCodes(const Page& page, int row, int first, int last) {
  std::string codes;
  for (int column = first; column <= last; ++column) codes.push_back(static_cast<char>(page.at(row, column).code));
  return codes;
}

bool before(CellPosition a, CellPosition b) { return a.row < b.row || (a.row == b.row && a.column < b.column); }

// The viewer's status line, as it draws it on row 24.
constexpr std::string_view kStatusStart = "Use arrows,(ESC) Exit | Time: ";
constexpr std::string_view kFileField = " | File: ";

}  // namespace

std::string lineText(std::string_view codes) {
  std::size_t end = codes.size();
  auto blank = [](char code) { return code == ' ' || code == '\0' || code == '\xFF'; };
  while (end > 0 && blank(codes[end - 1])) --end;
  std::string text;
  for (std::size_t i = 0; i < end; ++i)
    text += utf8Of(blank(codes[i]) ? U' ' : codePage437Unicode(static_cast<std::uint8_t>(codes[i])));
  return text;
}

std::string cellsText(const Page& page, CellPosition from, CellPosition to) {
  if (before(to, from)) std::swap(from, to);
  std::string text;
  for (int row = from.row; row <= to.row; ++row) {
    // From row 3, column 70 to row 5, column 10 takes row 3 from column 70 on, all of row 4, and
    // columns 1 to 10 of row 5.
    const int first = row == from.row ? from.column : 1;
    const int last = row == to.row ? to.column : kColumns;
    text += lineText(rowCodes(page, row, first, last));
    if (row != to.row) text += '\n';
  }
  return text;
}

std::string screenText(const Page& page) {
  std::string text;
  int lastNonBlank = 0;
  std::string rows[kRows];
  for (int row = 1; row <= kRows; ++row) {
    rows[row - 1] = lineText(rowCodes(page, row, 1, kColumns));
    if (!rows[row - 1].empty()) lastNonBlank = row;
  }
  // Blank rows above the last filled one stay as empty lines; a blank screen gives an empty text.
  for (int row = 1; row <= lastNonBlank; ++row) text += rows[row - 1] + '\n';
  return text;
}

std::optional<std::string> viewedFileName(const Page& page) {
  const std::string status = rowCodes(page, 24, 1, kColumns);
  if (!status.starts_with(kStatusStart)) return std::nullopt;
  const std::size_t field = status.find(kFileField);
  if (field == std::string::npos) return std::nullopt;
  // The name runs to the end of the row, so spaces inside it survive and only the padding goes.
  std::string name = status.substr(field + kFileField.size());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<std::string> fileText(const std::string& folder, std::string_view name, std::size_t mostBytes) {
  FileSlot file;
  file.setFolder(folder);
  std::string text;
  try {
    file.openText(name);
    // The size test also keeps the limit passed to readLine above zero; the unsigned difference
    // would otherwise wrap.
    while (!file.atEnd() && text.size() < mostBytes) {
      text += lineText(file.readLine(mostBytes - text.size()));
      text += '\n';
    }
  } catch (const Failure&) {
    // A failure part way through drops the lines already read.
    return std::nullopt;
  }
  return text;
}

}  // namespace tuvonel::copying
