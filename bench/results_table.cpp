/*
 * Turns a report of measured figures into an aligned plain-text table or a Markdown document. Both
 * renderings build each row through the same cell function, so they show the same wording and
 * rounding and differ only in layout. Nothing is kept between calls.
 */
#include "results_table.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tuvonel::bench {
namespace {

// The order here must match the cells built by cellsOf and the alignment row in asMarkdown.
constexpr std::array<const char*, 6> kColumns = {"figure", "tuvonel", "compared with", "ratio", "target", "met"};

std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::array<std::string, 6> cellsOf(const Figure& f) {
  std::string compared = "-";
  if (!f.other.empty()) compared = f.other + " " + formatValue(f.theirs, f.unit);
  std::string met = "-";
  // The first test asks whether there is a verdict at all, the dereference what it is; no verdict
  // stays "-".
  if (f.met) met = *f.met ? "yes" : "NO";
  return {
      f.what, formatValue(f.ours, f.unit), compared, formatRatio(f.ours, f.theirs), f.target.empty() ? "-" : f.target,
      met};
}

// UTF-8 aware width, for the padding of the plain table.
std::size_t widthOf(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts as
  // one column.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string formatValue(std::optional<double> value, Unit unit) {
  if (!value) return "n/a";
  switch (unit) {
    case Unit::bytes: return printed("%.0f B", *value);
    case Unit::percent: return printed("%.3f %%", *value);
    // Small times keep two decimals: 3.456 gives "3.46 ms", while 12.3 gives "12 ms".
    case Unit::ms: return *value < 10 ? printed("%.2f ms", *value) : printed("%.0f ms", *value);
    case Unit::kilobytes: return printed("%.0f kB", *value);
    case Unit::megabytes: return printed("%.1f MB", *value);
    case Unit::perSecond: return printed("%.1f /s", *value);
    case Unit::count: return printed("%.0f", *value);
  }
  return "?";
}

std::string formatRatio(std::optional<double> ours, std::optional<double> theirs) {
  // Zero is ruled out before the division; 50 against 200 gives "0.25x".
  if (!ours || !theirs || *theirs == 0) return "-";
  return printed("%.2fx", *ours / *theirs);
}

std::string asText(const Report& report) {
  // Widths are taken over all sections before any line is built, so the columns line up from one
  // section to the next.
  std::array<std::size_t, 6> widths{};
  for (std::size_t c = 0; c < kColumns.size(); ++c) widths[c] = widthOf(kColumns[c]);
  for (const Section& s : report.sections) {
    for (const Figure& f : s.figures) {
      const auto cells = cellsOf(f);
      for (std::size_t c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], widthOf(cells[c]));
    }
  }
  auto line = [&](const std::array<std::string, 6>& cells) {
    std::string out;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // The subtraction cannot go below zero, because widths holds the maximum over these same
      // cells. The 2 is the gap between columns.
      out += cells[c] + std::string(widths[c] - widthOf(cells[c]) + 2, ' ');
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + "\n";
  };
  std::string out;
  for (const std::string& h : report.header) out += h + "\n";
  std::array<std::string, 6> heads;
  for (std::size_t c = 0; c < kColumns.size(); ++c) heads[c] = kColumns[c];
  for (const Section& s : report.sections) {
    out += "\n" + s.title + "\n" + line(heads);
    for (const Figure& f : s.figures) out += line(cellsOf(f));
  }
  if (!report.notes.empty()) out += "\n";
  for (const std::string& n : report.notes) out += "* " + n + "\n";
  return out;
}

std::string asMarkdown(const Report& report) {
  std::string out = "# Benchmark results\n\n";
  for (const std::string& h : report.header) out += "- " + h + "\n";
  for (const Section& s : report.sections) {
    out += "\n## " + s.title + "\n\n|";
    for (const char* c : kColumns) out += std::string(" ") + c + " |";
    // One entry per column, six in all; the three columns with numbers are right-aligned.
    out += "\n|---|---:|---:|---:|---|---|\n";
    for (const Figure& f : s.figures) {
      out += "|";
      for (const std::string& cell : cellsOf(f)) out += " " + cell + " |";
      out += "\n";
    }
  }
  if (!report.notes.empty()) out += "\n";
  for (const std::string& n : report.notes) out += "- " + n + "\n";
  return out;
}

}  // namespace tuvonel::bench
