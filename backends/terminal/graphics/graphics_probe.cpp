/*
 * Asks a terminal what graphics it can show and picks its answers out of whatever else arrives.
 * probeGraphics writes all the queries at once, then reads until the device attributes reply is
 * seen, the time is up or the descriptor fails. After each read everything received since the
 * start is parsed afresh, so a reply split over two reads is found once its rest has come.
 */
#include "backends/terminal/graphics/graphics_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/machine/frame_clock.h"

namespace tuvonel::terminal::graphics {
namespace {

using Clock = tuvonel::Clock;

// A one-pixel image only queried, never stored; id 31 tells its reply.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kKittyReplyStart = "\x1b_Gi=31;";
constexpr std::string_view kCellSizeQuery = "\x1b[16t";
constexpr std::string_view kTextAreaQuery = "\x1b[14t";
constexpr std::string_view kColourRegistersQuery = "\x1b[?1;1;0S";
constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";

// "CSI [?] n;n;... final" starting at `at`; the numbers, or nothing when
// the bytes there are no such sequence.
struct Csi {
  bool isPrivate = false;
  std::vector<int> numbers;
  char final = 0;
  std::size_t end = 0;
};

// A number left out is stored as -1, so "CSI ;5t" gives -1 and 5. A sequence cut off by the end of
// the bytes gives nothing, the same as a malformed one.
std::optional<Csi> csiAt(std::string_view bytes, std::size_t at) {
  if (bytes.compare(at, 2, "\x1b[") != 0) return std::nullopt;
  Csi csi;
  std::size_t i = at + 2;
  if (i < bytes.size() && bytes[i] == '?') {
    csi.isPrivate = true;
    ++i;
  }
  int number = -1;
  for (; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      number = (number < 0 ? 0 : number) * 10 + (c - '0');
      // Checked after every digit, so the next multiplication by ten cannot overflow an int.
      if (number > 1'000'000) return std::nullopt;
    } else if (c == ';') {
      csi.numbers.push_back(number);
      number = -1;
    } else if (c >= 0x40 && c <= 0x7E) {
      csi.numbers.push_back(number);
      csi.final = c;
      csi.end = i + 1;
      return csi;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The terminal reports height before width: "CSI 6;16;8t" is a cell 8 wide and 16 high. Zero or
// omitted sizes are refused, so a size that is present is always positive.
std::optional<PixelSize> sizeReply(const Csi& csi, int kind) {
  if (csi.isPrivate || csi.final != 't' || csi.numbers.size() != 3 || csi.numbers[0] != kind) return std::nullopt;
  if (csi.numbers[1] <= 0 || csi.numbers[2] <= 0) return std::nullopt;
  return PixelSize{csi.numbers[2], csi.numbers[1]};
}

}  // namespace

std::string probeQueries() {
  std::string out(kKittyQuery);
  out += kCellSizeQuery;
  out += kTextAreaQuery;
  out += kColourRegistersQuery;
  out += kDeviceAttributesQuery;
  return out;
}

ProbeReplies readProbeReplies(std::string_view bytes) {
  ProbeReplies replies;
  // The search resumes one byte after each escape, so a sequence that is not understood never
  // hides the one behind it. The escape that ends a kitty reply is visited too, and csiAt turns it
  // down.
  for (std::size_t at = bytes.find('\x1b'); at != std::string_view::npos; at = bytes.find('\x1b', at + 1)) {
    if (bytes.compare(at, kKittyReplyStart.size(), kKittyReplyStart) == 0) {
      const std::size_t end = bytes.find("\x1b\\", at);
      if (end == std::string_view::npos) continue;
      const std::string_view message = bytes.substr(at + kKittyReplyStart.size(), end - at - kKittyReplyStart.size());
      if (message == "OK") replies.kitty = true;
      continue;
    }
    const std::optional<Csi> csi = csiAt(bytes, at);
    if (!csi) continue;
    if (csi->isPrivate && csi->final == 'S' && csi->numbers.size() == 3 && csi->numbers[0] == 1 &&
        csi->numbers[1] == 0 && csi->numbers[2] > 0) {
      replies.colourRegisters = csi->numbers[2];  // item 1, success, the count
    } else if (csi->isPrivate && csi->final == 'c') {
      // "CSI ?62;4c" reports sixel, while a 4 in first place does not count.
      replies.attributes = true;
      // The first number is the terminal's class; the rest are features.
      for (std::size_t i = 1; i < csi->numbers.size(); ++i)
        if (csi->numbers[i] == 4) replies.sixel = true;
    } else if (auto cell = sizeReply(*csi, 6)) {
      replies.cell = cell;
    } else if (auto area = sizeReply(*csi, 4)) {
      replies.textArea = area;
    }
  }
  return replies;
}

ProbeReplies probeGraphics(int fd, std::string& received, std::chrono::milliseconds deadline) {
  // One fixed end time, taken before writing: interrupted calls and stray input do not extend the
  // wait.
  const Clock::time_point until = Clock::now() + deadline;
  const std::string queries = probeQueries();
  for (std::string_view rest = queries; !rest.empty();) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  // The caller's string may already hold bytes; only those added from here on are searched for
  // replies.
  const std::size_t start = received.size();
  ProbeReplies replies;
  while (!replies.attributes) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) break;
    pollfd ready{fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0 || !(ready.revents & POLLIN)) break;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
    replies = readProbeReplies(std::string_view(received).substr(start));
  }
  // After a timeout this still holds the replies that did arrive, with attributes left false.
  return replies;
}

}  // namespace tuvonel::terminal::graphics
