/*
 * Keeps the last screen shown and works out what a display must redraw to reach the next one. An
 * update takes the machine's page, palette, glyphs and blink phase, lays the overlays over the
 * page, and passes the result to one reporting step, which compares it with the kept screen. That
 * step lists the damage twice, for displays that redraw in place and for those that first move
 * scrolled rows, and draws the kept picture if there is one. Overlay changes and blink turns take
 * the same path without reading the machine again.
 */
#include "backends/frame/frame.h"

#include <algorithm>
#include <cstring>

#include "backends/pixels/text_renderer.h"

namespace tuvonel::frame {
namespace {

using pixels::kCellHeight;
using pixels::kPictureWidth;

constexpr std::size_t kRowPixels = static_cast<std::size_t>(kPictureWidth) * kCellHeight;

bool rowBlinks(const Page& page, int row) {
  const auto begin = page.cells.begin() + row * kColumns;
  return std::any_of(begin, begin + kColumns, [](const Cell& c) { return c.blinks(); });
}

// Adds row `row` with columns first..last to the runs, joining the run above.
void addRow(std::vector<Damage>& runs, int row, int first, int last) {
  // Rows must arrive in ascending order for runs to join. A joined run widens to cover both: row 3
  // with columns 10 to 20 and row 4 with columns 5 to 12 become one block with columns 5 to 20.
  if (!runs.empty() && runs.back().rows.last() == row - 1) {
    Damage& run = runs.back();
    ++run.rows.count;
    run.firstColumn = std::min(run.firstColumn, first);
    run.lastColumn = std::max(run.lastColumn, last);
    return;
  }
  runs.push_back(Damage{{row, 1}, first, last});
}

// The damage between two screens: `changedRow(row)` adds a whole row too.
template <class WholeRow>
std::vector<Damage> differences(const Page& before, const Page& after, WholeRow wholeRow) {
  std::vector<Damage> runs;
  for (int row = 0; row < kRows; ++row) {
    if (wholeRow(row)) {
      addRow(runs, row, 0, kColumns - 1);
      continue;
    }
    const Cell* a = before.cells.data() + row * kColumns;
    const Cell* b = after.cells.data() + row * kColumns;
    int first = 0, last = kColumns - 1;
    while (first < kColumns && a[first] == b[first]) ++first;
    // Past this point a differing cell exists at first, so the scan from the right needs no bound
    // of its own.
    if (first == kColumns) continue;
    while (a[last] == b[last]) --last;
    addRow(runs, row, first, last);
  }
  return runs;
}

std::vector<Damage> everyRow() { return {Damage{{0, kRows}, 0, kColumns - 1}}; }

}  // namespace

void Frame::setOverlay(OverlayLayer layer, OverlayCells cells) {
  OverlayCells& kept = overlays_[static_cast<std::size_t>(layer)];
  // Setting equal cells again leaves the changed flag alone, so a caller may do it on every frame
  // without causing a redraw.
  if (kept == cells) return;
  kept = std::move(cells);
  overlaysChanged_ = true;
}

void Frame::takeOverlays(const Machine& machine) {
  if (!options_.pointerCursor) return;
  const auto cursor = machine.pointer.cursor();
  setOverlay(OverlayLayer::pointer, cursor ? OverlayCells{pointerCursorAt(*cursor)} : OverlayCells{});
}

Page Frame::overlaid() {
  text_ = page_;
  // The pointer is held back and drawn last, above the other layers; text_ keeps the screen
  // without it.
  for (std::size_t layer = 0; layer < overlays_.size(); ++layer)
    if (layer != static_cast<std::size_t>(OverlayLayer::pointer)) drawOver(text_, overlays_[layer]);
  Page shown = text_;
  drawOver(shown, overlays_[static_cast<std::size_t>(OverlayLayer::pointer)]);
  return shown;
}

const FrameChange& Frame::update(const Machine& machine, TimePoint now) {
  change_ = FrameChange{};
  const bool commandLine = machine.videoMode == machine.modeAtStart;
  // Once the program has been shown, a return to the starting video mode reports no change and
  // leaves the last frame in place. Before that, the command line is shown like any other screen.
  if (commandLine && shownProgram_) return change_;
  if (!commandLine) shownProgram_ = true;
  // This has to come before the test for an unchanged frame, because a moved pointer sets
  // overlaysChanged_.
  takeOverlays(machine);

  const Page& page = machine.screen();
  const bool pageSame = known_ && page.cells == page_.cells;
  const bool whole = !known_ || machine.palette != palette_ || machine.glyphs != glyphs_;
  const pixels::BlinkPhase phase = pixels::blinkPhaseAt(now);
  const bool turned = options_.picture && known_ && phase != phase_;
  if (pageSame && !whole && !overlaysChanged_ && !(turned && blinking_)) {
    // The phase is stored even when nothing is drawn; otherwise a later frame would be compared
    // with an outdated one.
    phase_ = phase;
    return change_;
  }
  // A text terminal finds its own scrolls in the cells it shows: the moved
  // rows are looked for where a picture is kept.
  if (options_.picture && !pageSame && !whole) change_.moved = movedRows(page_, page);
  if (!pageSame) page_ = page;
  palette_ = machine.palette;
  glyphs_ = machine.glyphs;
  phase_ = phase;
  report(overlaid(), whole, turned);
  return change_;
}

const FrameChange& Frame::showOverlays() {
  change_ = FrameChange{};
  // The overlays go over the page kept by the last update. Before the first one there is no page,
  // and the flag stays set.
  if (known_ && overlaysChanged_) report(overlaid(), false, false);
  return change_;
}

const FrameChange& Frame::turnBlink(TimePoint now) {
  change_ = FrameChange{};
  const pixels::BlinkPhase phase = pixels::blinkPhaseAt(now);
  if (!known_ || !options_.picture || phase == phase_) return change_;
  phase_ = phase;
  if (!blinking_) return change_;
  // The screen is compared with itself, so no cell differs and only rows with blinking cells are
  // reported.
  report(shown_, false, true);
  return change_;
}

std::optional<TimePoint> Frame::nextChange(TimePoint now) const {
  if (!known_ || !options_.picture || !blinking_) return std::nullopt;
  return pixels::nextBlinkChange(now);
}

void Frame::report(const Page& nextShown, bool whole, bool blinkTurned) {
  overlaysChanged_ = false;
  change_.whole = whole;
  if (whole) {
    change_.inPlace = change_.afterMove = everyRow();
    change_.moved.reset();
  } else {
    // A turn of the blink phase redraws the rows that blink, before and after.
    auto blinkRow = [&](int row) { return blinkTurned && (rowBlinks(shown_, row) || rowBlinks(nextShown, row)); };
    change_.inPlace = differences(shown_, nextShown, blinkRow);
  }
  // changedAfter reads before_, shown_ and blinkTurned_, so these three must be set before it is
  // called.
  before_ = shown_;
  shown_ = nextShown;
  blinkTurned_ = blinkTurned;
  if (!whole) change_.afterMove = change_.moved ? changedAfter(*change_.moved) : change_.inPlace;
  // Taken before known_ is set, since the first drawing has no earlier picture to compare with.
  const bool firstFrame = !known_;
  known_ = true;
  blinking_ = std::any_of(shown_.cells.begin(), shown_.cells.end(), [](const Cell& c) { return c.blinks(); });
  if (!options_.picture) return;
  if (whole)
    drawWhole(change_, firstFrame);
  else
    draw(change_);
}

std::vector<Damage> Frame::changedAfter(const RowMove& move) const {
  // What was shown, overlays and all, moved as a display moves it; the rows
  // it brings in are not shown anywhere yet.
  Page moved = before_;
  applyMove(moved, move, Cell{});
  auto incoming = [&](int row) {
    // A positive shift moves rows up. With rows 2 to 20 and shift 1, row 20 would come from row
    // 21, outside the block, so it is reported whole.
    const int from = row + move.shift;
    const bool blinks = blinkTurned_ && (rowBlinks(before_, row) || rowBlinks(shown_, row));
    return blinks || (row >= move.first() && row <= move.last() && (from < move.first() || from > move.last()));
  };
  return differences(moved, shown_, incoming);
}

void Frame::drawWhole(FrameChange& change, bool firstFrame) {
  if (firstFrame) {
    pixels::renderText(shown_, palette_, glyphs_, phase_, *picture_);
    return;
  }
  // New glyphs or colours change only the rows that show them: each row is
  // drawn aside and kept, and reported, where it differs.
  std::vector<Damage> changed;
  std::vector<std::uint32_t> row(kRowPixels);
  for (int r = 0; r < kRows; ++r) {
    pixels::renderRowsTo(shown_, palette_, glyphs_, phase_, r, 1, row.data());
    std::uint32_t* kept = picture_->pixels.data() + static_cast<std::size_t>(r) * kRowPixels;
    // A row whose pixels come out the same is neither copied nor reported.
    if (std::equal(row.begin(), row.end(), kept)) continue;
    std::copy(row.begin(), row.end(), kept);
    addRow(changed, r, 0, kColumns - 1);
  }
  // This replaces the report of all rows made earlier, so a palette change that touches two rows
  // costs a display only those two.
  change.inPlace = change.afterMove = changed;
}

void Frame::draw(const FrameChange& change) {
  if (change.moved) {
    // Rows that moved are moved in the picture too: one copy, no drawing.
    const RowMove& move = *change.moved;
    const int first = move.first(), last = move.last();
    // For rows 2 to 20 and shift 3, 16 rows are copied from row 5 to row 2; for shift -3, from row
    // 2 to row 5. The ranges can overlap, hence memmove.
    const int rows = last - first + 1 - std::abs(move.shift);
    const int to = move.shift > 0 ? first : first - move.shift;
    const int from = to + move.shift;
    std::memmove(picture_->pixels.data() + static_cast<std::size_t>(to) * kRowPixels,
                 picture_->pixels.data() + static_cast<std::size_t>(from) * kRowPixels,
                 static_cast<std::size_t>(rows) * kRowPixels * sizeof(std::uint32_t));
  }
  // After a move only the remaining differences are drawn. They are measured against the moved
  // screen, so the copy above must come first.
  for (const Damage& d : change.moved ? change.afterMove : change.inPlace)
    pixels::renderCells(shown_, palette_, glyphs_, phase_, d.rows.first, d.rows.count, d.firstColumn,
                        d.lastColumn - d.firstColumn + 1, *picture_);
}

}  // namespace tuvonel::frame
