#pragma once
// The host's find box: typed words, then a framed list of the library's hits,
// drawn in the screen's own colours and double lines over its bottom rows.
// It takes every key and pointer event while it is open; the program sees
// none of them. Choosing a hit hands the place to the host to go there.
#include <optional>
#include <string>
#include <vector>

#include "backends/find/library_search.h"
#include "backends/find/place.h"
#include "backends/frame/overlay.h"
#include "console/machine/pointer_event.h"

namespace tuvonel::find {

class FindBox {
 public:
  explicit FindBox(std::string library) : library_(std::move(library)) {}

  bool isOpen() const { return state_ != State::closed; }
  const std::string& library() const { return library_; }
  void open();
  void close() { state_ = State::closed; }

  // A key as pollKey would return it. Returns the hit chosen, if one was.
  std::optional<Place> key(const std::string& key);
  std::optional<Place> pointer(const PointerEvent& event);

  // The words last searched, for Ctrl+G and the marks.
  const std::optional<Query>& query() const { return searched_; }
  void setQuery(const Query& query) { searched_ = query; }

  // The box as the frame's find layer draws it over the screen.
  frame::OverlayCells cells() const;

  // The list's layout, for pointing at it.
  static constexpr int kListTop = 8;  // its top border
  static constexpr int kFirstHitRow = 9;
  static constexpr int kShownHits = 15;
  static constexpr std::size_t kMostTyped = 200;
  static constexpr std::size_t kMostHits = 2000;

 private:
  enum class State { closed, typing, listing };
  void search();
  void moveSelection(int by);
  std::optional<Place> chosen() const;

  std::string library_;
  State state_ = State::closed;
  std::string typed_;  // code page 437
  std::optional<Query> searched_;
  std::vector<Hit> hits_;
  std::string notice_;  // under the field: what the last search found
  int selected_ = 0, firstShown_ = 0;
  bool leftPressed_ = false;
};

}  // namespace tuvonel::find
