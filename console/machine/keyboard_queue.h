#pragma once
// The keyboard type-ahead buffer. Keys are held as pollKey returns them: one
// character for an ordinary key, byte 0 and the scan code for an extended key.
#include <cstddef>
#include <deque>
#include <string>

namespace tuvonel {

class KeyboardQueue {
 public:
  // Like the BIOS buffer, it holds 15 keys; more are dropped.
  static constexpr std::size_t kCapacity = 15;

  void push(std::string key) {
    if (key.empty() || keys_.size() >= kCapacity) return;
    keys_.push_back(std::move(key));
  }
  bool empty() const { return keys_.empty(); }
  std::string pop() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace tuvonel
