#pragma once
// The terminal the measured program draws on, as libvterm keeps it: what the
// screen shows (to tell when a menu or a page is drawn) and the bytes a real
// terminal would send for a key, in the cursor-key mode the program chose.
#include <cstdint>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace tuvonel::bench {

enum class Key : std::uint8_t { up, down, pageDown, enter, escape, letterQ };

class TerminalScreen {
 public:
  TerminalScreen(int rows, int columns);
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;
  ~TerminalScreen();

  void feed(std::string_view bytes);
  // Row 1 to rows, as UTF-8 text.
  std::string row(int row) const;
  bool shows(std::string_view text) const;
  std::string dump() const;

  // Queues the key's bytes; takeOutgoing hands them, with any answers to
  // the program's queries, to whoever writes them to the pty.
  void press(Key key);
  std::string takeOutgoing();

  // Answers the program's first device-attributes query with `replies`
  // ahead of libvterm's own answer, as a terminal that shows pictures would.
  void answerGraphicsQueries(std::string replies) { graphicsReplies_ = std::move(replies); }

 private:
  static void collect(const char* bytes, std::size_t length, void* self);

  int rows_, columns_;
  VTerm* terminal_;
  VTermScreen* screen_;
  std::string outgoing_;
  std::string graphicsReplies_;
};

}  // namespace tuvonel::bench
