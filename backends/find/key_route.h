#pragma once
// Keys the host types for the user, one at a time and only into an empty
// keyboard buffer, so the program takes each as if it had been pressed and
// walks its own menus by its own rules.
#include <deque>
#include <string>
#include <vector>

#include "console/machine/machine.h"

namespace tuvonel::find {

class KeyRoute {
 public:
  void start(const std::vector<std::string>& keys) { keys_.assign(keys.begin(), keys.end()); }
  void cancel() { keys_.clear(); }
  bool pending() const { return !keys_.empty(); }

  // Types the next key when the buffer is empty; true when it typed one.
  bool feed(Machine& machine) {
    if (keys_.empty() || !machine.keyboard.empty()) return false;
    machine.keyboard.push(std::move(keys_.front()));
    keys_.pop_front();
    return true;
  }

 private:
  std::deque<std::string> keys_;
};

}  // namespace tuvonel::find
