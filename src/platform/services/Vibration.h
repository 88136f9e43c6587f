#pragma once

#include <cstdint>
#include <functional>

// The device's short vibration. A desktop has no motor: each request is counted and logged at
// debug level, and passed to a rumble hook when a front end with a gamepad sets one. While the
// player has vibration off, requests do nothing and are not counted.
class Vibration {
 public:
  void vibrate();
  std::uint64_t count() const { return count_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  void setRumble(std::function<void()> rumble) { rumble_ = std::move(rumble); }

 private:
  std::uint64_t count_ = 0;
  bool enabled_ = true;
  std::function<void()> rumble_;
};
