#include "backends/web/web_host.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "backends/common/quoted_text.h"
#include "backends/find/find_command.h"
#include "backends/find/library_files.h"
#include "backends/find/library_search.h"
#include "backends/find/place.h"
#include "backends/find/screen_look.h"
#include "backends/find/shown_screen_reading.h"
#include "backends/frame/pointer_path.h"
#include "backends/web/browser_imports.h"
#include "backends/web/web_keys.h"
#include "console/machine/machine.h"

namespace tuvonel::web {
namespace {

double millisecondsUntil(TimePoint when) {
  return std::chrono::duration<double, std::milli>(when - Clock::now()).count();
}

}  // namespace

// A wait can end early, so the clock decides when the sleep is over.
void WebHost::sleepUntil(TimePoint when) {
  while (Clock::now() < when) browser::wait(millisecondsUntil(when), 0);
  followScreenSize();
}

LocalTime WebHost::localTime() {
  std::int32_t parts[4] = {};
  browser::localTime(parts);
  return LocalTime{parts[0], parts[1], parts[2], parts[3]};
}

void WebHost::present(const Machine& machine) {
  tellPlace(machine);
  find_.overlayOn(frame_);
  showChange(frame_.update(machine, now()));
  text_.follow(frame_.textShown());
  if (machine.bells != bellsHeard_) {
    bellsHeard_ = machine.bells;
    browser::bell();
  }
}

void WebHost::showChange(const frame::FrameChange& change) {
  // One band from the first changed row to the last: the page puts it in
  // one call. The page scales the picture, so a moved row is scaled again
  // where it now is, like any changed row.
  const std::vector<frame::Damage>& changed = change.inPlace;
  if (changed.empty()) return;
  scaleAndShow(changed.front().rows.first * pixels::kCellHeight,
               (changed.back().rows.last() + 1) * pixels::kCellHeight - 1);
}

void WebHost::scaleAndShow(int first, int last) {
  std::int32_t size[2] = {};
  browser::screenSize(size);
  const int width = std::max(1, size[0]), height = std::max(1, size[1]);
  if (width != scaler_.width() || height != scaler_.height()) {
    scaler_.resize(width, height);  // every row scaled anew
    scaled_.assign(static_cast<std::size_t>(width) * height, 0);
    first = 0;
    last = pixels::kPictureHeight - 1;
  }
  const auto [top, bottom] =
      scaler_.scaleRows(frame_.picture(), first, last, pixels::PixelTarget{scaled_.data(), width, false});
  browser::show(frame_.picture().pixels.data(), scaled_.data(), width, height, top, bottom);
}

void WebHost::followScreenSize() {
  if (frame_.empty()) return;  // nothing shown yet
  std::int32_t size[2] = {};
  browser::screenSize(size);
  if (size[0] != scaler_.width() || size[1] != scaler_.height()) scaleAndShow(0, -1);
}

void WebHost::deliverKeys(Machine& machine) {
  char code[32];
  std::int32_t details[2];
  while (browser::nextKey(code, details)) {
    KeyPress press;
    press.code = code;
    press.character = static_cast<char32_t>(details[0]);
    press.shift = details[1] != 0;
    std::string key = biosKeyOf(press);
    // The host's own keys, and all typed into its find box, stay with the host.
    if (find_.passKey(key, machine)) machine.keyboard.push(std::move(key));  // a full buffer drops it, as the BIOS does
  }
  std::int32_t pointed[6];
  while (browser::nextPointer(pointed)) {
    using Kind = frame::PointerStep::Kind;
    constexpr Kind kinds[] = {Kind::move, Kind::press, Kind::release, Kind::wheel, Kind::cancel};
    if (pointed[0] < 0 || pointed[0] > 4) continue;
    // The page's point in the screen's own units: the one mapping finds its cell.
    constexpr int kSteps = browser::kPointSteps;
    constexpr frame::ScreenArea kScreen{0, 0, kColumns * kSteps, kRows * kSteps};
    const CellPosition cell = frame::cellAt(kScreen, pointed[2], pointed[3]);
    const auto button = pointed[1] == 0 ? PointerEvent::Button::left : PointerEvent::Button::right;
    const frame::PointerStep step{kinds[pointed[0]], cell, button, pointed[4], pointed[5] == 0};
    if (!find_.takesPointer()) {
      frame::deliver(step, machine.pointer);
    } else if (const PointerEvent event = frame::eventOf(step)) {  // a cancel was the system's gesture: nothing chosen
      find_.pointer(event);
    }
  }
}

bool WebHost::inputArrived(const Machine& machine) const {
  return !machine.keyboard.empty() || machine.pointer.arrived();
}

void WebHost::collectKeys(Machine& machine, std::optional<TimePoint> deadline) {
  deliverKeys(machine);
  takeRequests(machine);
  find_.feed(machine, !deadline);
  if (find_.needsPresent()) present(machine);
  if (deadline) {
    while (!inputArrived(machine) && Clock::now() < *deadline) {
      browser::wait(millisecondsUntil(*deadline), 1);
      followScreenSize();
      deliverKeys(machine);
      takeRequests(machine);
    }
    return;
  }
  while (!inputArrived(machine)) {
    // Asleep until a key or the pointer comes, waking only for a blinking cell's turn.
    const std::optional<TimePoint> blink = frame_.nextChange(now());
    browser::wait(blink ? millisecondsUntil(*blink) : -1, 1);
    followScreenSize();
    showChange(frame_.turnBlink(now()));
    deliverKeys(machine);
    takeRequests(machine);
    find_.feed(machine, !deadline);
    if (find_.needsPresent()) present(machine);
  }
}

void WebHost::takeRequests(const Machine& machine) {
  constexpr std::size_t kMostRequest = 16 * 1024;
  static char request[kMostRequest];
  for (std::int32_t length; (length = browser::nextRequest(request, kMostRequest)) > 0;) {
    const std::string_view text(request, static_cast<std::size_t>(std::min<std::int32_t>(length, kMostRequest)));
    if (text.starts_with("go ")) {
      // FILE:LINE, then the theme and font, each after a ';'.
      std::vector<std::string_view> parts;
      for (std::string_view rest = text.substr(3);;) {
        const std::size_t semicolon = rest.find(';');
        parts.push_back(rest.substr(0, semicolon));
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
      }
      const find::PlaceLookup found = find::lookUpPlace(parts.front());
      std::string unknown;
      const find::Look look = find::lookOfParts({parts.begin() + 1, parts.end()}, unknown);
      if (found.place) find_.goTo(*found.place, look);
      std::string answer = found.place ? std::string() : found.error;
      if (found.place && !unknown.empty())
        answer = "no colour theme or font " + launch::shellQuoted(unknown) + "; the place is opened as it is";
      browser::placeRefused(answer.data(), static_cast<std::int32_t>(answer.size()));
    } else if (text == "next") {
      find_.passKey(find::kNextHitKey, machine);  // the host's Ctrl+G, which the page keeps from the program
    } else if (text.starts_with("find ")) {
      std::string list;
      if (const std::optional<find::Query> query = find::queryOfUtf8(text.substr(5))) {
        find_.searchFor(*query);
        constexpr std::size_t kMostLinks = 500;
        for (const find::Hit& hit : find::searchLibrary(find_.library(), *query, kMostLinks)) {
          const find::LibraryFile& file = find::libraryFiles()[hit.file];
          list += find::placeText({.file = hit.file, .line = hit.line}) + "\t" + file.menuPath + "\t";
          std::string text = find::utf8Of(hit.text);
          std::replace(text.begin(), text.end(), '\t', ' ');
          list += text;
          list += '\n';
        }
      }
      browser::foundHits(list.data(), static_cast<std::int32_t>(list.size()));
    }
  }
}

void WebHost::tellPlace(const Machine& machine) {
  const std::optional<find::Place> place = find::shownPlace(machine.screen());
  std::string where = place ? find::placeText(*place) : std::string();
  // The look (theme, font) cannot change while the viewer shows a place:
  // it is compared with the fonts again only when the place changes.
  if (where == placeSeen_) return;
  placeSeen_ = where;
  const std::string text = place ? find::addressText(where, find_.shownLook(machine)) : std::string();
  browser::placeShown(text.data(), static_cast<std::int32_t>(text.size()));
}

}  // namespace tuvonel::web
