/*
 * Runs a program's output through a libvterm terminal and reads the resulting screen back as text.
 * Output enters through feed; key presses and libvterm's answers to queries both leave through the
 * collect callback into outgoing_, which takeOutgoing empties. Bytes can therefore be waiting
 * after a feed as well as after a press.
 */
#include "terminal_screen.h"

#include <vterm.h>

#include <stdexcept>

namespace tuvonel::bench {

TerminalScreen::TerminalScreen(int rows, int columns)
    : rows_(rows), columns_(columns), terminal_(vterm_new(rows, columns)) {
  if (!terminal_) throw std::runtime_error("libvterm could not make a terminal");
  vterm_set_utf8(terminal_, 1);
  // The callback keeps this object's address, so the object must stay where it is while the
  // terminal lives.
  vterm_output_set_callback(terminal_, &TerminalScreen::collect, this);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

// The screen belongs to the terminal and is freed with it.
TerminalScreen::~TerminalScreen() { vterm_free(terminal_); }

void TerminalScreen::collect(const char* bytes, std::size_t length, void* self) {
  static_cast<TerminalScreen*>(self)->outgoing_.append(bytes, length);
}

void TerminalScreen::feed(std::string_view bytes) {
  // Queued before the write below, during which libvterm appends its own answer; clearing them
  // leaves later queries to libvterm alone.
  if (!graphicsReplies_.empty() && bytes.find("\x1b[c") != std::string_view::npos) {
    outgoing_ += graphicsReplies_;
    graphicsReplies_.clear();
  }
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

std::string TerminalScreen::row(int row) const {
  // Up to 4 bytes of UTF-8 for each cell's character, plus combining marks.
  std::string text(static_cast<std::size_t>(columns_) * 8, '\0');
  // libvterm counts rows from 0 and excludes the end: row 1 is 0 to 1.
  const VTermRect rect{.start_row = row - 1, .end_row = row, .start_col = 0, .end_col = columns_};
  text.resize(vterm_screen_get_text(screen_, text.data(), text.size(), rect));
  return text;
}

bool TerminalScreen::shows(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r) {
    // Matched row by row, so text that wraps onto the next row is not found.
    if (row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string TerminalScreen::dump() const {
  std::string all;
  for (int r = 1; r <= rows_; ++r) all += "  |" + row(r) + "\n";
  return all;
}

void TerminalScreen::press(Key key) {
  switch (key) {
    case Key::up: vterm_keyboard_key(terminal_, VTERM_KEY_UP, VTERM_MOD_NONE); break;
    case Key::down: vterm_keyboard_key(terminal_, VTERM_KEY_DOWN, VTERM_MOD_NONE); break;
    case Key::pageDown: vterm_keyboard_key(terminal_, VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE); break;
    case Key::enter: vterm_keyboard_key(terminal_, VTERM_KEY_ENTER, VTERM_MOD_NONE); break;
    case Key::escape: vterm_keyboard_key(terminal_, VTERM_KEY_ESCAPE, VTERM_MOD_NONE); break;
    case Key::letterQ: vterm_keyboard_unichar(terminal_, 'q', VTERM_MOD_NONE); break;
  }
}

std::string TerminalScreen::takeOutgoing() {
  std::string bytes;
  bytes.swap(outgoing_);
  return bytes;
}

}  // namespace tuvonel::bench
