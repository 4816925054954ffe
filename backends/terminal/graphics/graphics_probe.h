#pragma once
// What the terminal says it can show: one round of queries (the kitty
// graphics query, the cell and text-area sizes in pixels, the number of
// sixel colour registers) closed by the
// primary device attributes, which every terminal answers last, so their
// reply ends the wait. A terminal that answers nothing costs the deadline,
// which leaves room for a slow link (a round trip over SSH) or a loaded
// machine; replies that come later still go to the key decoder, which
// swallows them.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tuvonel::terminal::graphics {

inline constexpr std::chrono::milliseconds kProbeDeadline{1500};

struct PixelSize {
  int width = 0, height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct ProbeReplies {
  bool kitty = false;                  // the kitty graphics query answered OK
  bool attributes = false;             // the device attributes reply came
  bool sixel = false;                  // ... and lists sixel graphics (4)
  std::optional<PixelSize> cell;       // XTWINOPS 16 t
  std::optional<PixelSize> textArea;   // XTWINOPS 14 t
  std::optional<int> colourRegisters;  // XTSMGRAPHICS 1 (read)
};

// The queries, device attributes last.
std::string probeQueries();
// Finds the replies among `bytes` (keys may be mixed in).
ProbeReplies readProbeReplies(std::string_view bytes);

// Sends the queries on `fd` and reads until the device attributes reply or
// the deadline. Every byte read goes into `received`: keys typed meanwhile
// are in it, for the key decoder, which swallows the replies.
ProbeReplies probeGraphics(int fd, std::string& received, std::chrono::milliseconds deadline = kProbeDeadline);

}  // namespace tuvonel::terminal::graphics
