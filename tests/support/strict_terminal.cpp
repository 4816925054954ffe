/*
 * Emulates a terminal for tests by letting libvterm parse a program's output while the resulting
 * cells are kept here. Bytes enter through feed; libvterm interprets them and calls the static
 * callbacks, which update pen_, cells_ and the flags that the queries read. The pen gathers
 * colours and attributes, and each glyph stamps a copy of it into the grid. Keys and replies
 * travel the other way and collect in outgoing_ until takeOutgoing. Callbacks count rows and
 * columns from 0, at() and rowText from 1.
 */
#include "strict_terminal.h"

#include <algorithm>
#include <stdexcept>

#include "backends/terminal/cp437.h"
#include "console/machine/code_page_437.h"

namespace tuvonel::terminal::testing {
namespace {

// The pointer is the `this` registered in the constructor; it stays valid because the class cannot
// be copied.
StrictTerminal& of(void* self) { return *static_cast<StrictTerminal*>(self); }

}  // namespace

StrictTerminal::StrictTerminal(int rows, int columns, bool backColourErase)
    : vterm_(vterm_new(rows, columns)),
      rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows * columns)),
      backColourErase_(backColourErase) {
  if (!vterm_) throw std::runtime_error("libvterm could not make a terminal");
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &StrictTerminal::collectOutgoing, this);
  // Static because libvterm keeps the pointer, not a copy. With no scrollrect entry, a scroll
  // arrives as onMoveRect, then onErase for the vacated cells.
  static VTermStateCallbacks callbacks = [] {
    VTermStateCallbacks c{};
    c.putglyph = &StrictTerminal::onPutGlyph;
    c.moverect = &StrictTerminal::onMoveRect;
    c.erase = &StrictTerminal::onErase;
    c.initpen = &StrictTerminal::onInitPen;
    c.setpenattr = &StrictTerminal::onSetPenAttr;
    c.settermprop = &StrictTerminal::onSetTermProp;
    c.resize = &StrictTerminal::onResize;
    return c;
  }();
  VTermState* state = vterm_obtain_state(vterm_);
  vterm_state_set_callbacks(state, &callbacks, this);
  // Must follow the registration: the reset calls the callbacks, and onInitPen gives pen_ its
  // default colours.
  vterm_state_reset(state, 1);
}

StrictTerminal::~StrictTerminal() { vterm_free(vterm_); }

void StrictTerminal::feed(std::string_view bytes) {
  // Queued before libvterm parses the query, so these replies precede its own answer; once
  // cleared, later queries get libvterm's answer alone.
  if (!graphicsReplies_.empty() && bytes.find("\x1b[c") != std::string_view::npos) {
    outgoing_ += graphicsReplies_;
    graphicsReplies_.clear();
  }
  trackPrivateModes(bytes);
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

// pendingControl_ is empty outside a sequence and holds the bytes so far inside one, which lets a
// sequence cut between two feeds continue.
void StrictTerminal::trackPrivateModes(std::string_view bytes) {
  for (char c : bytes) {
    if (pendingControl_.empty()) {
      if (c == '\x1b') pendingControl_ = c;
      continue;
    }
    pendingControl_ += c;
    const std::string_view seq = pendingControl_;
    if (seq == "\x1b[" || seq == "\x1b[?") continue;
    // The literal is in two pieces because "\x1bc" would be read as a single hex escape.
    if (seq ==
        "\x1b"
        "c") {  // a full reset
      privateModes_.clear();
      pendingControl_.clear();
      continue;
    }
    // Any other sequence is dropped at the byte that rules it out, unless that byte is an ESC
    // opening the next one.
    if (!seq.starts_with("\x1b[?")) {
      pendingControl_ = c == '\x1b' ? std::string(1, c) : std::string();
      continue;
    }
    if ((c >= '0' && c <= '9') || c == ';') continue;
    if (c == 'h' || c == 'l') {
      // Strips the three leading bytes and the final letter: "\x1b[?1049;25l" has 11 bytes and
      // leaves the 7 of "1049;25", so both modes are recorded as off.
      std::string_view numbers = seq.substr(3, seq.size() - 4);
      while (!numbers.empty()) {
        const std::size_t end = std::min(numbers.find(';'), numbers.size());
        // An empty parameter, as in "?;25h", is skipped; stoi would throw on it.
        if (end > 0) privateModes_[std::stoi(std::string(numbers.substr(0, end)))] = c == 'h';
        numbers.remove_prefix(std::min(end + 1, numbers.size()));
      }
    }
    pendingControl_ = c == '\x1b' ? std::string(1, c) : std::string();
  }
}

std::vector<int> StrictTerminal::privateModesChanged() const {
  // On in a fresh terminal: autowrap, the text cursor shown.
  const auto onAtStart = [](int mode) { return mode == 7 || mode == 25; };
  std::vector<int> changed;
  // A mode changed and put back, such as ?25l then ?25h, is not listed. The map yields the numbers
  // in ascending order.
  for (const auto& [mode, on] : privateModes_)
    if (on != onAtStart(mode)) changed.push_back(mode);
  return changed;
}

// The size and the grid change in onResize, which libvterm calls from here.
void StrictTerminal::resize(int rows, int columns) { vterm_set_size(vterm_, rows, columns); }

std::string StrictTerminal::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    const Cell& cell = at(row, column);
    text += cell.written ? utf8Of(cell.character) : " ";
  }
  return text;
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool StrictTerminal::shows(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row)
    if (rowText(row).find(text) != std::string::npos) return true;
  return false;
}

bool StrictTerminal::anyWritten() const {
  for (const Cell& cell : cells_)
    if (cell.written) return true;
  return false;
}

std::string StrictTerminal::dump() const {
  std::string all;
  for (int row = 1; row <= rows_; ++row) all += "  |" + rowText(row) + "\n";
  return all;
}

// libvterm encodes the key for its current modes and passes it to collectOutgoing: Up is ESC [ A,
// or ESC O A after ?1h.
void StrictTerminal::press(Key key) {
  switch (key) {
    case Key::up: vterm_keyboard_key(vterm_, VTERM_KEY_UP, VTERM_MOD_NONE); break;
    case Key::down: vterm_keyboard_key(vterm_, VTERM_KEY_DOWN, VTERM_MOD_NONE); break;
    case Key::pageDown: vterm_keyboard_key(vterm_, VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE); break;
    case Key::enter: vterm_keyboard_key(vterm_, VTERM_KEY_ENTER, VTERM_MOD_NONE); break;
    case Key::escape: vterm_keyboard_key(vterm_, VTERM_KEY_ESCAPE, VTERM_MOD_NONE); break;
    case Key::letterQ: vterm_keyboard_unichar(vterm_, 'q', VTERM_MOD_NONE); break;
  }
}

std::string StrictTerminal::takeOutgoing() {
  std::string bytes;
  bytes.swap(outgoing_);
  return bytes;
}

void StrictTerminal::collectOutgoing(const char* bytes, std::size_t length, void* self) {
  of(self).outgoing_.append(bytes, length);
}

int StrictTerminal::onPutGlyph(VTermGlyphInfo* info, VTermPos pos, void* self) {
  StrictTerminal& t = of(self);
  if (pos.row < 0 || pos.row >= t.rows_ || pos.col < 0 || pos.col >= t.columns_) return 1;
  Cell cell = t.pen_;
  // Just the base character is kept, without combining marks; a glyph with none counts as a space.
  cell.character = info->chars[0] ? info->chars[0] : U' ';
  cell.written = true;
  t.cells_[pos.row * t.columns_ + pos.col] = cell;
  return 1;
}

int StrictTerminal::onMoveRect(VTermRect dest, VTermRect src, void* self) {
  StrictTerminal& t = of(self);
  // Source and destination overlap in a scroll; copying downwards in place would repeat the first
  // row over those below.
  const std::vector<Cell> before = t.cells_;
  for (int row = 0; row < dest.end_row - dest.start_row; ++row)
    for (int column = 0; column < dest.end_col - dest.start_col; ++column)
      t.cells_[(dest.start_row + row) * t.columns_ + dest.start_col + column] =
          before[(src.start_row + row) * t.columns_ + src.start_col + column];
  return 1;
}

int StrictTerminal::onErase(VTermRect rect, int, void* self) {
  StrictTerminal& t = of(self);
  // A terminal with bce leaves blanks in the current background; the others
  // leave cells whose colour is not to be relied on.
  VTermColor defaultForeground, defaultBackground;
  vterm_state_get_default_colors(vterm_obtain_state(t.vterm_), &defaultForeground, &defaultBackground);
  Cell blank{};
  // In the default background that is the screen as the terminal started.
  if (t.backColourErase_ && !VTERM_COLOR_IS_DEFAULT_BG(&t.pen_.background)) {
    // With bce and a blue background, the blank counts as a written blue space; without bce it
    // stays unwritten.
    blank = t.pen_;
    blank.character = U' ';
    blank.written = true;
  }
  // Set with or without bce, so a test can detect a coloured erase on either kind of terminal.
  blank.erasedInColour = !vterm_color_is_equal(&t.pen_.background, &defaultBackground);
  for (int row = rect.start_row; row < rect.end_row; ++row)
    for (int column = rect.start_col; column < rect.end_col; ++column) t.cells_[row * t.columns_ + column] = blank;
  return 1;
}

int StrictTerminal::onInitPen(void* self) {
  StrictTerminal& t = of(self);
  t.pen_ = Cell{};
  VTermState* state = vterm_obtain_state(t.vterm_);
  // A zeroed colour lacks libvterm's default flags, and onErase would take it for a background of
  // the pen's own.
  vterm_state_get_default_colors(state, &t.pen_.foreground, &t.pen_.background);
  return 1;
}

// Affects later glyphs and erases; cells already stored keep their look. Other attributes are
// ignored.
int StrictTerminal::onSetPenAttr(VTermAttr attr, VTermValue* value, void* self) {
  StrictTerminal& t = of(self);
  if (attr == VTERM_ATTR_FOREGROUND) t.pen_.foreground = value->color;
  if (attr == VTERM_ATTR_BACKGROUND) t.pen_.background = value->color;
  if (attr == VTERM_ATTR_BLINK) t.pen_.blink = value->boolean != 0;
  if (attr == VTERM_ATTR_BOLD) t.pen_.bold = value->boolean != 0;
  return 1;
}

int StrictTerminal::onSetTermProp(VTermProp prop, VTermValue* value, void* self) {
  StrictTerminal& t = of(self);
  // Records the switch alone: both screens share cells_, which is neither swapped nor blanked
  // here.
  if (prop == VTERM_PROP_ALTSCREEN) t.alternateScreen_ = value->boolean != 0;
  if (prop == VTERM_PROP_CURSORVISIBLE) t.cursorVisible_ = value->boolean != 0;
  return 1;
}

int StrictTerminal::onResize(int rows, int columns, VTermPos*, void* self) {
  StrictTerminal& t = of(self);
  t.rows_ = rows;
  t.columns_ = columns;
  // Nothing is carried over: every cell is unwritten until the program paints again.
  t.cells_.assign(static_cast<std::size_t>(rows * columns), Cell{});
  return 1;
}

}  // namespace tuvonel::terminal::testing
