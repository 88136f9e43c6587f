/*
 * Uses each slot's index in held_ as the game id, with an empty slot meaning a free id.
 */
#include "web/BrowserFingers.h"

#include <algorithm>

int BrowserFingers::begin(long identifier) {
  if (const auto id = find(identifier)) return *id;
  const auto free = std::find(held_.begin(), held_.end(), std::nullopt);
  // Computed before the vector grows, which may invalidate `free`. With slots 0 and 2 held the new
  // finger gets 1; with none free it gets the old size.
  const auto id = static_cast<int>(free - held_.begin());
  if (free == held_.end()) held_.emplace_back();
  held_[static_cast<std::size_t>(id)] = identifier;
  return id;
}

std::optional<int> BrowserFingers::find(long identifier) const {
  const auto held = std::find(held_.begin(), held_.end(), std::optional<long>(identifier));
  if (held == held_.end()) return std::nullopt;
  return static_cast<int>(held - held_.begin());
}

std::optional<int> BrowserFingers::end(long identifier) {
  const auto id = find(identifier);
  // Emptied rather than erased, so that fingers with higher ids keep their index.
  if (id) held_[static_cast<std::size_t>(*id)].reset();
  return id;
}

std::vector<int> BrowserFingers::releaseAll() {
  std::vector<int> ids;
  for (std::size_t id = 0; id < held_.size(); ++id) {
    if (held_[id]) ids.push_back(static_cast<int>(id));
  }
  held_.clear();
  return ids;
}
