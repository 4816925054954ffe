#include "backends/terminal/cell_writer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "backends/damage/changed_rows.h"
#include "backends/frame/moved_rows.h"
#include "backends/terminal/terminal_sequences.h"

namespace tuvonel::terminal {
namespace {

using Model = CellWriter::Model;
using Pen = CellWriter::Pen;

// A blank glyph shows no foreground: such a cell looks the same in any
// foreground colour and blink, and is not rewritten for them alone.
bool showsAlike(const ShownCell& shown, const ShownCell& next, const GlyphTable& glyphs) {
  if (shown == next) return true;
  return shown.known() && shown.code == next.code && shown.background == next.background &&
         glyphs.text[next.code] == " ";
}

// The first `rows` rows of a screen of cells.
std::span<const ShownCell> firstRows(const ShownCells& cells, int rows) {
  return std::span<const ShownCell>(cells).first(static_cast<std::size_t>(rows) * kColumns);
}

Pen penOf(const ShownCell& cell) { return Pen{cell.foreground, cell.background, cell.blink, true}; }

// "ESC [ n F", with n left out when it is 1 (the default).
std::string csiCount(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

// In the terminal's rows and columns.
std::string cursorPosition(int row, int column) {
  if (column == 1) return row == 1 ? "\x1b[H" : "\x1b[" + std::to_string(row) + "H";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// A run of changed cells on one row, written with one pen.
struct Segment {
  int row, first, last;
  Pen pen;
};

enum class Order { byPosition, byPen };

// One way of bringing the terminal to the next cells: the bytes so far and
// the model of the terminal after them. The model is worked on in place (a
// scratch copy while ways are compared, the writer's own for the chosen
// one): a screen of cells is 24 kB, too much to copy per way.
class Plan {
 public:
  Plan(Model& model, const GlyphTable& glyphs, const ScreenPlacement& placement)
      : model(model), glyphs_(&glyphs), at_(&placement) {}

  Model& model;
  std::string out;

  // The whole terminal blank in its default colours, borders included.
  void clearAll() {
    out += "\x1b[r\x1b[0m\x1b[2J";
    forgetAll();
    wholeTerminalRegion();
  }

  // The erase in the pen of the shown rows' commonest blank, on a terminal
  // that erases in the current background: those cells need no painting
  // after. Only where the screen fills the terminal: borders stay default.
  void clearAllAsBlanks(const ShownCells& next) {
    std::vector<std::pair<ColourToken, int>> counts;
    const ShownCell* commonest = nullptr;
    int most = 0;
    for (auto cell = next.begin(); cell != next.begin() + at_->rows * kColumns; ++cell) {
      if (glyphs_->text[cell->code] != " ") continue;
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == cell->background; });
      if (it == counts.end()) it = counts.insert(counts.end(), {cell->background, 0});
      if (++it->second > most) {
        most = it->second;
        commonest = &*cell;
      }
    }
    if (!commonest) {
      clearAll();
      return;
    }
    out += "\x1b[r";
    forgetAll();
    wholeTerminalRegion();
    const Pen pen{commonest->foreground, commonest->background, false, true};
    setPen(pen);
    out += "\x1b[2J";
    model.cells.fill(ShownCell{' ', false, pen.foreground, pen.background});
  }

  // Moves rows top..bottom up by `shift` rows (down when negative); the rows
  // scrolled in are blank in whatever colour the terminal picks, so the
  // model forgets them and they are painted like any changed cell. Index
  // and reverse index, or delete and insert lines at the region's top: the
  // Linux console knows these, and not SU and SD.
  void scroll(int top, int bottom, int shift) {
    setRegion(top, bottom);
    if (at_->terminalColumns > kColumns) {
      // Rows scrolled in take the pen's background across the whole width
      // where the terminal erases in it: the borders must stay default.
      out += "\x1b[0m";
      model.pen = Pen{};
    }
    if (shift > 0) {
      if (shift == 1 && model.row == bottom) {
        out += kIndex;
      } else {
        moveToRow(top);
        out += csiCount(shift, 'M');  // delete lines: the region's rows below move up
        model.column = 0;
      }
      for (int row = top; row <= bottom; ++row)
        for (int column = 1; column <= kColumns; ++column)
          model.cells[cellIndex(row, column)] =
              row + shift <= bottom ? model.cells[cellIndex(row + shift, column)] : ShownCell{};
    } else {
      const int rows = -shift;
      if (rows == 1 && model.row == top) {
        out += kReverseIndex;
      } else {
        moveToRow(top);
        out += csiCount(rows, 'L');  // insert lines: the region's rows move down
        model.column = 0;
      }
      for (int row = bottom; row >= top; --row)
        for (int column = 1; column <= kColumns; ++column)
          model.cells[cellIndex(row, column)] =
              row - rows >= top ? model.cells[cellIndex(row - rows, column)] : ShownCell{};
    }
  }

  void paint(const ShownCells& next, Order order) {
    std::vector<Segment> segments = changedSegments(next);
    if (order == Order::byPen) {
      // Cells in the pen the terminal already has first, then pen by pen.
      std::vector<Pen> pens;
      auto rank = [&](const Pen& pen) -> std::size_t {
        if (pen.sameAs(model.pen)) return 0;
        for (std::size_t i = 0; i < pens.size(); ++i)
          if (pens[i].sameAs(pen)) return i + 1;
        pens.push_back(pen);
        return pens.size();
      };
      std::vector<std::pair<std::size_t, Segment>> ranked;
      for (const Segment& s : segments) ranked.emplace_back(rank(s.pen), s);
      std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (std::size_t i = 0; i < ranked.size(); ++i) segments[i] = ranked[i].second;
    }
    for (const Segment& s : segments) {
      moveTo(s.row, s.first);
      setPen(s.pen);
      for (int column = s.first; column <= s.last; ++column) put(next[cellIndex(s.row, column)]);
    }
  }

 private:
  std::size_t glyphBytes(const ShownCell& cell) const { return glyphs_->text[cell.code].size(); }
  bool looksSame(const ShownCell& shown, const ShownCell& next) const { return showsAlike(shown, next, *glyphs_); }

  std::vector<Segment> changedSegments(const ShownCells& next) const {
    std::vector<Segment> segments;
    const auto alike = [this](const ShownCell& shown, const ShownCell& cell) { return looksSame(shown, cell); };
    for (const damage::RowRun& run :
         damage::changedRows(firstRows(model.cells, at_->rows), firstRows(next, at_->rows), kColumns, alike))
      for (int row = run.first + 1; row <= run.last() + 1; ++row) addSegments(next, row, segments);
    return segments;
  }

  // The runs of changed cells of `row`, each with the pen of its cells.
  void addSegments(const ShownCells& next, int row, std::vector<Segment>& segments) const {
    std::optional<Segment> open;
    for (int column = 1; column <= kColumns; ++column) {
      const int i = cellIndex(row, column);
      if (looksSame(model.cells[i], next[i])) continue;
      const Pen pen = penOf(next[i]);
      if (open && open->pen.sameAs(pen) && bridges(next, row, open->last + 1, column - 1, pen)) {
        open->last = column;
        continue;
      }
      if (open) segments.push_back(*open);
      open = Segment{row, column, column, pen};
    }
    if (open) segments.push_back(*open);
  }

  // Rewriting the unchanged cells first..last (same pen) costs no more
  // than stepping over them.
  bool bridges(const ShownCells& next, int row, int first, int last, const Pen& pen) const {
    if (last < first) return true;
    std::size_t bytes = 0;
    for (int column = first; column <= last; ++column) {
      const ShownCell& cell = next[cellIndex(row, column)];
      if (!penOf(cell).sameAs(pen)) return false;
      bytes += glyphBytes(cell);
    }
    return bytes <= csiCount(last - first + 1, 'C').size();
  }

  const GlyphTable* glyphs_;
  const ScreenPlacement* at_;

  // As a new Model, without a second screen of cells on the stack.
  void forgetAll() {
    model.cells.fill(ShownCell{});
    model.pen = Pen{};
    model.row = model.column = 0;
    model.regionKnown = false;
    model.top = model.bottom = 0;
  }

  // Setting a region homes the cursor to the terminal's first cell.
  void cursorHomed() {
    const bool screenAtHome = at_->top == 0 && at_->left == 0;
    model.row = model.column = screenAtHome ? 1 : 0;
  }

  void wholeTerminalRegion() {
    model.regionKnown = true;
    model.top = 1 - at_->top;
    model.bottom = at_->terminalRows - at_->top;
    cursorHomed();
  }

  void setRegion(int top, int bottom) {
    if (model.regionKnown && model.top == top && model.bottom == bottom) return;
    const int first = top + at_->top, last = bottom + at_->top;
    if (first == 1 && last == at_->terminalRows) {
      out += "\x1b[r";
      wholeTerminalRegion();
      return;
    }
    out += "\x1b[" + std::to_string(first) + ";" + std::to_string(last) + "r";
    model.regionKnown = true;
    model.top = top;
    model.bottom = bottom;
    cursorHomed();
  }

  // Relative vertical moves stop at the scroll region's edges: only use
  // them where no edge lies between.
  bool verticalMoveSafe(int from, int to) const {
    if (!model.regionKnown) return false;
    auto inside = [&](int row) { return row >= model.top && row <= model.bottom; };
    return (inside(from) && inside(to)) || (from < model.top && to < model.top) ||
           (from > model.bottom && to > model.bottom);
  }

  // Any column of `row` will do: the cheaper of staying in the column and column 1.
  void moveToRow(int row) {
    if (model.row == row) return;
    std::string viaFirst = movement(row, 1);
    if (model.column != 0) {
      std::string straight = movement(row, model.column);
      if (straight.size() < viaFirst.size()) {
        out += straight;
        model.row = row;
        return;
      }
    }
    out += viaFirst;
    model.row = row;
    model.column = 1;
  }

  void moveTo(int row, int column) {
    out += movement(row, column);
    model.row = row;
    model.column = column;
  }

  // The shortest sequence from the cursor to (row, column).
  std::string movement(int row, int column) const {
    if (model.row == row && model.column == column) return {};
    const int terminalColumn = column + at_->left;
    std::string best = cursorPosition(row + at_->top, terminalColumn);
    auto consider = [&best](std::string candidate) {
      if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (model.row == row) {
      consider(terminalColumn == 1 ? "\x1b[G" : "\x1b[" + std::to_string(terminalColumn) + "G");
      if (model.column != 0 && column > model.column) consider(csiCount(column - model.column, 'C'));
      if (model.column != 0 && column < model.column) consider(csiCount(model.column - column, 'D'));
    } else if (model.row != 0 && verticalMoveSafe(model.row, row)) {
      const int rows = row > model.row ? row - model.row : model.row - row;
      // Next and previous line go to the terminal's first column.
      if (terminalColumn == 1) consider(csiCount(rows, row > model.row ? 'E' : 'F'));
      if (column == model.column) consider(csiCount(rows, row > model.row ? 'B' : 'A'));
    }
    return best;
  }

  void setPen(const Pen& pen) {
    if (pen.sameAs(model.pen)) return;
    std::string params;
    auto add = [&params](const std::string& part) {
      if (!params.empty()) params += ';';
      params += part;
    };
    const bool full = !model.pen.known;
    if (full) add("0");
    if (full || pen.foreground != model.pen.foreground) {
      std::string part;
      appendSgrColour(part, pen.foreground, false);
      add(part);
    }
    if (full || pen.background != model.pen.background) {
      std::string part;
      appendSgrColour(part, pen.background, true);
      add(part);
    }
    if (full ? pen.blink : pen.blink != model.pen.blink) add(pen.blink ? "5" : "25");
    out += "\x1b[" + params + "m";
    model.pen = pen;
  }

  void put(const ShownCell& cell) {
    out += glyphs_->text[cell.code];
    model.cells[cellIndex(model.row, model.column)] = cell;
    // Past the last column the cursor waits to wrap; where it is then
    // differs between terminals.
    model.column = model.column < kColumns ? model.column + 1 : 0;
  }
};

// The rows of `next` the model holds a few rows away, as the terminal could
// scroll them into place: the frame's one scroll detection, on the rows shown.
struct ScrollCandidate {
  int top, bottom, shift;  // the region (1-based) and how far its rows move up
};

std::optional<ScrollCandidate> scrollCandidate(const ShownCells& shown, const ShownCells& next, int rows) {
  const auto move = frame::movedRows<ShownCell>(firstRows(shown, rows), firstRows(next, rows), kColumns, rows);
  if (!move) return std::nullopt;
  return ScrollCandidate{move->first() + 1, move->last() + 1, move->shift};
}

}  // namespace

CellWriter::CellWriter(ColourDepth depth, bool utf8, bool backColourErase)
    : depth_(depth), glyphs_(glyphTableFor(utf8)), backColourErase_(backColourErase) {}

std::string CellWriter::update(const ShownCells& next) {
  const auto alike = [this](const ShownCell& shown, const ShownCell& cell) { return showsAlike(shown, cell, glyphs_); };
  if (!clearFirst_ &&
      damage::changedRows(firstRows(model_.cells, placement_.rows), firstRows(next, placement_.rows), kColumns, alike)
          .empty())
    return {};

  // The erase every way starts with goes straight to the model.
  Plan cleared(model_, glyphs_, placement_);
  if (clearFirst_) {
    if (backColourErase_ && placement_.fillsTerminal())
      cleared.clearAllAsBlanks(next);
    else
      cleared.clearAll();
  }
  clearFirst_ = false;

  // Each way tried on a scratch copy and only its length kept; the shortest
  // is then written again onto the model itself. The copy is on the heap,
  // not the stack, and only for this update: the pages it takes are then
  // free for the heap's other passing needs (the file buffer of an open).
  const auto scratch = std::make_unique<Model>();
  const std::optional<ScrollCandidate> scroll = scrollCandidate(model_.cells, next, placement_.rows);
  struct Way {
    bool scrolled;
    Order order;
  };
  const auto write = [&](Plan& plan, const Way& way) {
    if (way.scrolled) plan.scroll(scroll->top, scroll->bottom, scroll->shift);
    plan.paint(next, way.order);
  };
  std::optional<Way> best;
  std::size_t shortest = 0;
  for (bool scrolled : {false, true}) {
    if (scrolled && !scroll) break;
    for (Order order : {Order::byPosition, Order::byPen}) {
      *scratch = model_;
      Plan plan(*scratch, glyphs_, placement_);
      write(plan, Way{scrolled, order});
      if (!best || plan.out.size() < shortest) {
        best = Way{scrolled, order};
        shortest = plan.out.size();
      }
    }
  }

  Plan chosen(model_, glyphs_, placement_);
  chosen.out = std::move(cleared.out);
  write(chosen, *best);
  return std::string(kBeginUpdate) + chosen.out + std::string(kEndUpdate);
}

}  // namespace tuvonel::terminal
