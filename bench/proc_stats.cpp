/*
 * Reads the CPU time, memory and context switches of another process from /proc and from its
 * CPU-time clock. For /proc, readProcFile fetches a whole file, a parser finds the figure, and
 * nextField and toNumber cut out and convert its fields. No state is kept, so each call reads
 * afresh. A process that is gone gives empty text, in which the parsers find nothing, so the
 * caller gets nullopt rather than a zero.
 */
#include "proc_stats.h"

#include <time.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tuvonel::bench {
namespace {

// Takes the next field off the front of `rest`, which shrinks as it goes, so the order of the
// calls decides which field is read. At the end of the text it returns an empty view.
std::string_view nextField(std::string_view& rest) {
  // /proc/<pid>/status puts a tab after the colon, then spaces.
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  const auto end = rest.find_first_of(" \t");
  std::string_view field = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return field;
}

std::optional<long long> toNumber(std::string_view text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be a number: "12kB" stops at the 'k' and is refused.
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<StatTimes> parseStatTimes(std::string_view statLine) {
  const auto close = statLine.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view rest = statLine.substr(close + 1);
  // After the name come field 3 (state) onwards; utime is field 14.
  for (int field = 3; field < 14; ++field) {
    if (nextField(rest).empty()) return std::nullopt;
  }
  // Fields 3 to 13 are gone by now, so these two calls yield 14 and 15, in that order.
  const auto user = toNumber(nextField(rest));
  const auto system = toNumber(nextField(rest));
  if (!user || !system) return std::nullopt;
  return StatTimes{*user, *system};
}

std::optional<long long> parseStatusNumber(std::string_view status, std::string_view key, std::string_view unit) {
  std::size_t at = 0;
  while (at < status.size()) {
    auto end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(at, end - at);
    at = end + 1;
    // The colon must follow the key at once, so "Pss" does not take a "Pss_Dirty:" line; the
    // length test keeps line[key.size()] in range.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') continue;
    std::string_view rest = line.substr(key.size() + 1);
    const auto number = toNumber(nextField(rest));
    if (!number || nextField(rest) != unit) return std::nullopt;
    return number;
  }
  return std::nullopt;
}

std::string readProcFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<StatTimes> statTimesOf(pid_t pid) {
  return parseStatTimes(readProcFile("/proc/" + std::to_string(pid) + "/stat"));
}

std::optional<long long> peakRssKbOf(pid_t pid) {
  return parseStatusNumber(readProcFile("/proc/" + std::to_string(pid) + "/status"), "VmHWM", "kB");
}

std::optional<long long> pssKbOf(pid_t pid) {
  return parseStatusNumber(readProcFile("/proc/" + std::to_string(pid) + "/smaps_rollup"), "Pss", "kB");
}

std::optional<long long> contextSwitchesOf(pid_t pid) {
  std::error_code error;
  long long total = 0;
  bool any = false;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    const std::string status = readProcFile((task.path() / "status").string());
    for (const char* key : {"voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"}) {
      // The empty unit matches because nothing follows a count on its line.
      if (const auto n = parseStatusNumber(status, key, "")) {
        total += *n;
        any = true;
      }
    }
  }
  if (!any) return std::nullopt;
  return total;
}

std::optional<std::chrono::nanoseconds> cpuTimeOf(pid_t pid) {
  clockid_t clock;
  timespec time{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0) return std::nullopt;
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace tuvonel::bench
