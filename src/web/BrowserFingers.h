#pragma once

#include <optional>
#include <vector>

// The game's finger ids for the browser's touches. A browser names each touch by an
// identifier that may be any number and is reused freely; the game wants small integers, the
// lowest free one given to each new finger as on a phone, kept for as long as it is held.
class BrowserFingers {
 public:
  // The id of a touch that just began; a touch already held keeps its id.
  int begin(long identifier);
  // The id of a held touch; nothing for one the page never saw begin.
  std::optional<int> find(long identifier) const;
  // Frees the id of a touch that ended; nothing for an unknown one.
  std::optional<int> end(long identifier);
  // Every held touch, lowest id first, and forgets them.
  std::vector<int> releaseAll();

 private:
  std::vector<std::optional<long>> held_;  // index = game id
};
