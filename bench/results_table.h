#pragma once
// The table of figures: each of ours beside the program it is compared
// with, their ratio and the target, as plain text and as Markdown.
#include <optional>
#include <string>
#include <vector>

namespace tuvonel::bench {

enum class Unit {
  bytes,
  percent,
  ms,
  kilobytes,
  megabytes,
  perSecond,
  count
};  // kilobytes: KiB, as /proc counts; megabytes: 10^6 bytes

struct Figure {
  std::string what;
  std::optional<double> ours;
  std::string other;  // the program compared with; empty for none
  std::optional<double> theirs;
  Unit unit = Unit::bytes;
  std::string target;       // as shown, e.g. "<= 0.1 %"
  std::optional<bool> met;  // none when there is no target
};

struct Section {
  std::string title;
  std::vector<Figure> figures;
};

struct Report {
  std::vector<std::string> header;  // date, machine, set-up
  std::vector<Section> sections;
  std::vector<std::string> notes;
};

std::string formatValue(std::optional<double> value, Unit unit);
// ours / theirs, when both are there and theirs is not zero.
std::string formatRatio(std::optional<double> ours, std::optional<double> theirs);

std::string asText(const Report& report);
std::string asMarkdown(const Report& report);

}  // namespace tuvonel::bench
