#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The game's finger ids for a device's touches. Devices name a touch as they like (SDL by a
// touch device and a finger on it, a browser by any number, reused freely); the game wants
// small integers, the lowest free one given to each new finger as on a phone, kept for as long
// as it is held.
class FingerIds {
 public:
  // A touch as the device names it.
  struct Source {
    std::int64_t device = 0;
    std::int64_t finger = 0;
    bool operator==(const Source&) const = default;
  };

  // The id of a touch that just began; a touch already held keeps its id.
  int begin(Source touch);
  // The id of a held touch; nothing for one never seen to begin (it went down before the
  // window or page had the focus).
  std::optional<int> find(Source touch) const;
  // Frees the id of a touch that ended; nothing for an unknown one.
  std::optional<int> end(Source touch);
  // Every held touch, lowest id first, and forgets them.
  std::vector<int> releaseAll();

 private:
  std::vector<std::optional<Source>> held_;  // index = game id
};
