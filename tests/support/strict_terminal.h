#pragma once
// A terminal for the tests: libvterm's parser and state machine, with the
// cells kept here. A cell blanked by a scroll or an erase is marked as not
// written, so a picture that relies on the terminal filling blanks with the
// current background (which tmux and screen do not do) never passes,
// unless the terminal is made as one that does (terminfo's bce). It also
// sends what a real terminal would: the bytes of a key in the cursor-key mode
// the program chose, and answers to the program's queries.
#include <vterm.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tuvonel::terminal::testing {

enum class Key : std::uint8_t { up, down, pageDown, enter, escape, letterQ };

class StrictTerminal {
 public:
  struct Cell {
    char32_t character = ' ';
    VTermColor foreground{}, background{};
    bool blink = false;
    bool bold = false;
    bool written = false;  // by a character, since the last scroll or erase that hit it
    // Blanked while the pen had a background of its own: a terminal that
    // erases in the current background would show that colour here.
    bool erasedInColour = false;
  };

  StrictTerminal(int rows, int columns, bool backColourErase = false);
  ~StrictTerminal();
  StrictTerminal(const StrictTerminal&) = delete;
  StrictTerminal& operator=(const StrictTerminal&) = delete;

  void feed(std::string_view bytes);
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const Cell& at(int row, int column) const { return cells_[(row - 1) * columns_ + (column - 1)]; }
  // The characters of a row as UTF-8, unwritten cells as spaces.
  std::string rowText(int row) const;
  // Does any row hold `text`?
  bool shows(std::string_view text) const;
  bool anyWritten() const;
  // Every row, each marked at its start, for messages.
  std::string dump() const;

  // Queues the key's bytes; takeOutgoing hands them, with any answers to
  // the program's queries, to whoever writes them to the pty.
  void press(Key key);
  std::string takeOutgoing();
  // Answers the program's first device-attributes query with `replies`
  // ahead of libvterm's own answer, as a terminal that shows pictures would.
  void answerGraphicsQueries(std::string replies) { graphicsReplies_ = std::move(replies); }

  bool alternateScreen() const { return alternateScreen_; }
  bool cursorVisible() const { return cursorVisible_; }
  // The DEC private modes (CSI ? n h / l) the bytes fed so far leave away
  // from a fresh terminal's, in order: after a way out, none should be.
  std::vector<int> privateModesChanged() const;

 private:
  static int onPutGlyph(VTermGlyphInfo* info, VTermPos pos, void* self);
  static int onMoveRect(VTermRect dest, VTermRect src, void* self);
  static int onErase(VTermRect rect, int selective, void* self);
  static int onInitPen(void* self);
  static int onSetPenAttr(VTermAttr attr, VTermValue* value, void* self);
  static int onSetTermProp(VTermProp prop, VTermValue* value, void* self);
  static int onResize(int rows, int columns, VTermPos* delta, void* self);
  static void collectOutgoing(const char* bytes, std::size_t length, void* self);

  VTerm* vterm_;
  int rows_, columns_;
  std::vector<Cell> cells_;
  Cell pen_;
  bool alternateScreen_ = false;
  bool cursorVisible_ = true;
  bool backColourErase_;
  std::string outgoing_;
  std::string graphicsReplies_;
  std::map<int, bool> privateModes_;  // each mode's last setting
  std::string pendingControl_;        // a CSI ? sequence split across feeds
  void trackPrivateModes(std::string_view bytes);
};

}  // namespace tuvonel::terminal::testing
