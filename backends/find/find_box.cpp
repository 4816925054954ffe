/*
 * Turns typed words and pointer events into a place in the library, and draws the box for it. The
 * state steers everything: Return while typing runs the search, and only a search with hits moves
 * on to the list, so the list is not empty while it shows. key() and pointer() return a place when
 * a hit is chosen, with the box closed by then. cells() builds the picture anew from the current
 * state.
 */
#include "backends/find/find_box.h"

#include <algorithm>
#include <utility>

#include "backends/find/library_files.h"
#include "backends/find/shown_screen_reading.h"
#include "console/console.h"

namespace tuvonel::find {
namespace {

// The colour roles' attribute of menu boxes and text (the highlight's is
// kHighlightAttribute).
constexpr std::uint8_t kFrame = 8 | (7 << 4);

// Code page 437's double lines.
constexpr std::uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC, kHorizontal = 0xCD,
                       kVertical = 0xBA;

constexpr int kBoxTop = 22;  // the typing box: rows 22-25

void put(frame::OverlayCells& out, int row, int column, std::uint8_t code, std::uint8_t attribute) {
  out.push_back({{row, column}, code, attribute});
}

// Fills exactly width cells: a longer text is cut and a shorter one padded with blanks, so a row
// has no gaps.
void text(frame::OverlayCells& out, int row, int column, std::string_view s, std::uint8_t attribute, int width) {
  for (int i = 0; i < width; ++i) {
    const std::uint8_t code = i < static_cast<int>(s.size()) ? static_cast<std::uint8_t>(s[i]) : ' ';
    put(out, row, column + i, code, attribute);
  }
}

void border(frame::OverlayCells& out, int row, bool top, std::string_view title) {
  put(out, row, 1, top ? kTopLeft : kBottomLeft, kFrame);
  for (int c = 2; c < kColumns; ++c) put(out, row, c, kHorizontal, kFrame);
  put(out, row, kColumns, top ? kTopRight : kBottomRight, kFrame);
  if (!title.empty()) text(out, row, 4, title, kFrame, static_cast<int>(std::min<std::size_t>(title.size(), 74)));
}

void framedRow(frame::OverlayCells& out, int row, std::string_view s, std::uint8_t attribute = kFrame) {
  put(out, row, 1, kVertical, kFrame);
  text(out, row, 2, " ", kFrame, 1);
  text(out, row, 3, s, attribute, kColumns - 4);
  text(out, row, kColumns - 1, " ", kFrame, 1);
  put(out, row, kColumns, kVertical, kFrame);
}

// Shown text keeps to the glyphs: a control code would act when printed.
std::string shown(std::string_view s) {
  std::string out(s);
  // The cast matters: where char is signed, codes from 128 up are negative and would pass for
  // control codes.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return out;
}

}  // namespace

void FindBox::open() {
  state_ = State::typing;
  notice_.clear();
}

void FindBox::search() {
  const std::optional<Query> query = queryOf(typed_);
  if (!query) {
    notice_ = "Type a word to look for.";
    return;
  }
  hits_ = searchLibrary(library_, *query, kMostHits);
  // Set before the hits are looked at, so query() gives these words even when nothing was found.
  searched_ = query;
  if (hits_.empty()) {
    notice_ = "No line of the library holds every word.";
    return;
  }
  state_ = State::listing;
  selected_ = firstShown_ = 0;
}

// Clamps the step to the list's ends, then scrolls just enough to keep the selection in view. With
// 15 rows, hit 0 on top and hit 14 selected, one step down selects 15 and puts 1 on top. The list
// must not be empty, or the clamp's bounds cross.
void FindBox::moveSelection(int by) {
  const int count = static_cast<int>(hits_.size());
  selected_ = std::clamp(selected_ + by, 0, count - 1);
  if (selected_ < firstShown_) firstShown_ = selected_;
  if (selected_ >= firstShown_ + kShownHits) firstShown_ = selected_ - kShownHits + 1;
}

std::optional<Place> FindBox::chosen() const {
  const Hit& hit = hits_[static_cast<std::size_t>(selected_)];
  return Place{.file = hit.file, .line = hit.line};
}

std::optional<Place> FindBox::key(const std::string& key) {
  if (key == keys::kEscape) {
    close();
    return std::nullopt;
  }
  if (state_ == State::listing) {
    if (key == keys::kUp) moveSelection(-1);
    if (key == keys::kDown) moveSelection(1);
    if (key == keys::kPageUp) moveSelection(-kShownHits);
    if (key == keys::kPageDown) moveSelection(kShownHits);
    if (key == keys::kReturn) {
      close();
      return chosen();
    }
    // The typed words stay for editing: this key returns below without deleting a character.
    if (key == "\b") state_ = State::typing;
    // A printable key starts new words: the old ones go, and the typing branch further down adds
    // the key.
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) {
      state_ = State::typing;
      typed_.clear();
    } else {
      return std::nullopt;
    }
  }
  if (key == keys::kReturn) {
    search();
  } else if (key == "\b") {
    if (!typed_.empty()) typed_.pop_back();
  } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && typed_.size() < kMostTyped) {
    typed_ += key;
  }
  return std::nullopt;
}

std::optional<Place> FindBox::pointer(const PointerEvent& event) {
  using Kind = PointerEvent::Kind;
  using Button = PointerEvent::Button;
  if (event.is(Kind::release, Button::right)) {
    close();
    return std::nullopt;
  }
  if (state_ != State::listing) return std::nullopt;
  if (event.kind == Kind::wheel) moveSelection(event.wheelSteps);
  // With hit 30 on top, row 12 gives 30 + 12 - 9 = 33. The index counts only when onHit holds,
  // which rules out borders and empty rows.
  const int index = firstShown_ + event.row - kFirstHitRow;
  const bool onHit =
      event.row >= kFirstHitRow && event.row < kFirstHitRow + kShownHits && index < static_cast<int>(hits_.size());
  if (event.is(Kind::press, Button::left)) {
    leftPressed_ = onHit;
    if (onHit) moveSelection(index - selected_);
  }
  // The exchange comes before onHit so that a release off the list also uses up the press. The
  // release's row is chosen, even if the press was on another.
  if (event.is(Kind::release, Button::left) && std::exchange(leftPressed_, false) && onHit) {
    moveSelection(index - selected_);
    close();
    return chosen();
  }
  return std::nullopt;
}

frame::OverlayCells FindBox::cells() const {
  frame::OverlayCells out;
  if (state_ == State::typing) {
    border(out, kBoxTop, true, " Find in the library ");
    put(out, kBoxTop + 1, 1, kVertical, kFrame);
    text(out, kBoxTop + 1, 2, " Words: ", kFrame, 8);
    // The end of long input stays in view: 68 characters and the cursor mark fill the field's 69
    // cells.
    const std::string field = shown(typed_.size() > 68 ? typed_.substr(typed_.size() - 68) : typed_) + "_";
    text(out, kBoxTop + 1, 10, field, kHighlightAttribute, 69);
    text(out, kBoxTop + 1, 79, " ", kFrame, 1);
    put(out, kBoxTop + 1, kColumns, kVertical, kFrame);
    framedRow(out, kBoxTop + 2,
              notice_.empty() ? "Type the words, [RETURN] lists the lines that hold them all. [ESC] closes." : notice_);
    border(out, kBoxTop + 3, false, "");
    return out;
  }
  if (state_ == State::listing) {
    const std::string count = std::to_string(hits_.size()) + (hits_.size() == kMostHits ? "+" : "");
    border(out, kListTop, true, " " + count + " lines hold \"" + shown(searched_->phrase.substr(0, 50)) + "\" ");
    const std::vector<LibraryFile>& files = libraryFiles();
    for (int i = 0; i < kShownHits; ++i) {
      const int index = firstShown_ + i;
      std::string row;
      if (index < static_cast<int>(hits_.size())) {
        const Hit& hit = hits_[static_cast<std::size_t>(index)];
        // Padded to 36 characters so that the texts align, or by one blank if longer: "Main menu >
        // README.TXT:12" has 25 and gains 11.
        std::string where = files[hit.file].menuPath + ":" + std::to_string(hit.line);
        where.resize(std::max<std::size_t>(where.size() + 1, 36), ' ');
        std::string line = hit.text;
        // An all-blank line gives npos, which substr would throw on, hence the empty string below.
        const std::size_t start = line.find_first_not_of(' ');
        row = where + (start == std::string::npos ? "" : line.substr(start));
      }
      framedRow(out, kFirstHitRow + i, shown(row), index == selected_ ? kHighlightAttribute : kFrame);
    }
    framedRow(out, kFirstHitRow + kShownHits,
              "Up/Down, PgUp/PgDn or the wheel choose, [RETURN] or a click goes there.");
    border(out, kFirstHitRow + kShownHits + 1, false, " [ESC] closes ");
  }
  return out;
}

}  // namespace tuvonel::find
