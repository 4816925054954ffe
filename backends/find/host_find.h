#pragma once
// The find keys every display gives the program's host, the way it keeps
// Ctrl+F5 for itself: keys the program never receives.
//   Ctrl+F  opens the find box; Return on a hit goes there through the menus.
//   Ctrl+G  in the viewer, the next line of this file holding the words.
// Where a route arrives, the words are marked on the screen until the next
// key. A display passes each decoded key and pointer event through here
// first, feeds the route at each look for keys, and lays the box and the
// marks over its frame (overlayOn) before each update of it.
#include <optional>
#include <string>
#include <vector>

#include "backends/find/find_box.h"
#include "backends/find/key_route.h"
#include "backends/find/place.h"
#include "backends/find/screen_look.h"
#include "backends/frame/overlay.h"
#include "console/machine/machine.h"

namespace tuvonel::find {

inline const std::string kFindKey = "\x06";     // Ctrl+F, as the keyboard delivers it
inline const std::string kNextHitKey = "\x07";  // Ctrl+G

class HostFind {
 public:
  void setLibrary(std::string folder) {
    box_ = FindBox(folder);
    looks_ = LookReader(std::move(folder));
  }
  // Keys typed for the user from the start: the way to a command line's place.
  void typeForUser(const std::vector<std::string>& keys) { route_.start(keys); }

  // A key the display decoded: true when it goes on to the program.
  bool passKey(const std::string& key, const Machine& machine);
  // True when the box takes the pointer, so the program gets none of it.
  bool takesPointer() const { return box_.isOpen(); }
  void pointer(const PointerEvent& event);

  // Goes to `place` through the menus from whatever is shown (a link, an
  // address); a file gone from the library is not gone to.
  void goTo(const Place& place, const Look& look = {});
  // The theme and font the screen shows.
  Look shownLook(const Machine& machine) { return looks_.shown(machine); }
  // The words to look for and mark, as a page's own search field gives them.
  void searchFor(const Query& query) { box_.setQuery(query); }
  const std::string& library() const { return box_.library(); }

  // At each look for keys: the route's next key into an empty buffer, once
  // the program waits purely (`programWaits`: it looks for keys with nothing
  // else to do, as the host sees by a look without a deadline).
  void feed(Machine& machine, bool programWaits);

  // The box and the marked words as the frame's find and marks layers
  // (`frame`: a frame::Frame), set for its next update: drawn over the
  // machine's screen, never written into it, so the frame still finds the
  // page's scrolls under them.
  template <class Overlaid>
  void overlayOn(Overlaid& frame) {
    frame.setOverlay(frame::OverlayLayer::marks, marks_);
    frame.setOverlay(frame::OverlayLayer::find, box_.cells());
    changed_ = false;
  }
  // The host is typing the way to a place.
  bool routing() const { return target_.has_value() || route_.pending(); }
  // Something of the host's changed on the screen since the last present.
  bool needsPresent() const { return changed_; }

 private:
  void markWords(const Machine& machine);

  FindBox box_{""};
  KeyRoute route_;
  std::optional<Place> target_;
  Look targetLook_;
  LookReader looks_{""};
  frame::OverlayCells marks_;
  bool changed_ = false;
};

}  // namespace tuvonel::find
