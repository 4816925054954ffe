/*
 * Decides which keys reach the program, and types the host's own keys to reach a place. An open
 * box takes the input, and a place it yields goes to goTo(), which only records the target. Each
 * feed() then types at most one key, judged anew from the screen as it stands. Once no key is left
 * to type and the viewer shows, the target is dropped and the words are marked.
 */
#include "backends/find/host_find.h"

#include "backends/find/library_files.h"
#include "backends/find/shown_screen_reading.h"

namespace tuvonel::find {
namespace {

constexpr int kTextRows = 23;

}  // namespace

bool HostFind::passKey(const std::string& key, const Machine& machine) {
  if (!marks_.empty()) {
    marks_.clear();  // marked until the next key
    changed_ = true;
  }
  if (box_.isOpen()) {
    changed_ = true;
    if (const std::optional<Place> place = box_.key(key)) goTo(*place);
    return false;
  }
  if (key == kFindKey) {
    route_.cancel();
    target_.reset();
    box_.open();
    changed_ = true;
    return false;
  }
  if (key == kNextHitKey) {
    const std::optional<Place> here = shownPlace(machine.screen());
    if (!here || !box_.query()) {
      if (!here) return false;
      box_.open();  // no words yet: ask for them
      changed_ = true;
      return false;
    }
    const LibraryFile& file = libraryFiles()[here->file];
    std::vector<Hit> hits;
    if (const PreparedText* text = keptLibraryText(box_.library(), file.fileName))
      searchPrepared(*text, *box_.query(), here->file, hits);
    for (const Hit& hit : hits)
      if (hit.line > here->line) {
        goTo({.file = here->file, .line = hit.line});
        return false;
      }
    // No hit further down: round to the first, as a pager's search wraps.
    if (!hits.empty()) goTo({.file = here->file, .line = hits.front().line});
    return false;
  }
  if (target_) {  // the user took over
    target_.reset();
  }
  route_.cancel();
  return true;
}

void HostFind::pointer(const PointerEvent& event) {
  changed_ = true;
  if (const std::optional<Place> place = box_.pointer(event)) goTo(*place);
}

void HostFind::goTo(const Place& place, const Look& look) {
  const PreparedText* text = keptLibraryText(box_.library(), libraryFiles()[place.file].fileName);
  if (!text || text->lines.empty()) return;  // gone since the search: the program would stop on it
  target_ = place;
  targetLook_ = look;
}

void HostFind::feed(Machine& machine, bool programWaits) {
  // A key typed here fills the buffer, so the check below leaves the target's key for a later
  // call.
  route_.feed(machine);
  if (!target_ || !machine.keyboard.empty() || !programWaits) return;
  const Look shown = targetLook_ == Look{} ? Look{} : looks_.shown(machine);
  if (const std::optional<std::string> key = nextKeyTowards(machine.screen(), *target_, targetLook_, shown)) {
    machine.keyboard.push(*key);
    return;
  }
  // With no key to type and no viewer shown, the target stands and is tried again at the next
  // call.
  if (readShownScreen(machine.screen()).kind == ShownScreen::Kind::viewer) {
    target_.reset();
    markWords(machine);
  }
}

void HostFind::markWords(const Machine& machine) {
  marks_.clear();
  if (!box_.query()) return;
  const Page& page = machine.screen();
  for (int row = 1; row <= kTextRows; ++row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) text.push_back(static_cast<char>(page.at(row, column).code));
    // Spans count from 0 with the end left out, columns from 1: a span from 4 to 7 marks columns
    // 5, 6 and 7.
    for (const auto& [begin, end] : matchedSpans(text, *box_.query()))
      for (std::size_t column = begin; column < end; ++column)
        marks_.push_back({{row, static_cast<int>(column) + 1},
                          page.at(row, static_cast<int>(column) + 1).code,
                          kHighlightAttribute});
  }
  changed_ = true;
}

}  // namespace tuvonel::find
