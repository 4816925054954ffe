/*
 * Decides whether a frame needs drawing by comparing the machine's screen, palette and glyphs with
 * a kept copy. update() renews that copy together with the blinking flag and the phase;
 * nextChange() and draw() work from these alone, so before the first update() there is no next
 * change and nothing is drawn.
 */
#include "backends/pixels/shown_screen.h"

#include <algorithm>

#include "backends/pixels/text_renderer.h"

namespace tuvonel::pixels {
namespace {

bool hasBlinkingCell(const Page& page) {
  return std::any_of(page.cells.begin(), page.cells.end(), [](const Cell& c) { return c.blinks(); });
}

// Page 0 as the display shows it: with the mouse cursor, when it is shown.
const Page& screenWithCursor(const Machine& machine, Page& scratch) {
  const auto cursor = machine.pointer.cursor();
  if (!cursor) return machine.screen();
  scratch = withPointerCursor(machine.screen(), *cursor);
  return scratch;
}

}  // namespace

bool ShownScreen::update(const Machine& machine, TimePoint now) {
  const Page& screen = screenWithCursor(machine, withCursor_);
  const bool same =
      kept_ && kept_->screen == screen && kept_->palette == machine.palette && kept_->glyphs == machine.glyphs;
  // With equal contents only the blink phase can still call for a redraw.
  if (same) return blinkTurned(now);
  if (kept_) {
    kept_->screen = screen;
    kept_->palette = machine.palette;
    kept_->glyphs = machine.glyphs;
  } else {
    kept_ = ScreenState{screen, machine.palette, machine.glyphs};
  }
  blinking_ = hasBlinkingCell(kept_->screen);
  phase_ = blinkPhaseAt(now);
  return true;
}

bool ShownScreen::blinkTurned(TimePoint now) {
  const BlinkPhase phase = blinkPhaseAt(now);
  // The new phase is stored even when no cell blinks, and a second call within the same phase
  // returns false.
  if (phase == phase_) return false;
  phase_ = phase;
  return blinking_;
}

std::optional<TimePoint> ShownScreen::nextChange(TimePoint now) const {
  if (!kept_ || !blinking_) return std::nullopt;
  return nextBlinkChange(now);
}

void ShownScreen::draw(Picture& into) const {
  if (kept_) renderText(kept_->screen, kept_->palette, kept_->glyphs, phase_, into);
}

}  // namespace tuvonel::pixels
