#pragma once

#include <array>
#include <cstddef>

// Keeps flashes of the whole view under the photosensitive limit: at most kMaxFlashes start in
// any window of kWindowSeconds. A flash asked for past that is left out, not put off: a late flash
// would no longer go with the blast it was for.
class FlashGovernor {
 public:
  static constexpr std::size_t kMaxFlashes = 3;
  static constexpr double kWindowSeconds = 1.0;

  // Whether a flash may start at `now` (seconds, never going back); one allowed is counted.
  bool allow(double now);

 private:
  std::array<double, kMaxFlashes> starts_{};  // of the flashes allowed last, as a ring
  std::size_t allowed_ = 0;                   // how many of them were, up to kMaxFlashes
  std::size_t oldest_ = 0;
};
