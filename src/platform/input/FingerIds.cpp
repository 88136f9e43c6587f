/*
 * Keeps one slot per finger id, so a touch's id is the index of its slot, found by linear search.
 */
#include "platform/input/FingerIds.h"

#include <algorithm>

int FingerIds::begin(Source touch) {
  if (const auto id = find(touch)) return *id;
  // With slots 0 and 2 held and 1 empty, a new touch gets 1; with none empty, the list grows.
  const auto free = std::find(held_.begin(), held_.end(), std::nullopt);
  const auto id = static_cast<int>(free - held_.begin());
  if (free == held_.end()) held_.emplace_back();
  held_[static_cast<std::size_t>(id)] = touch;
  return id;
}

std::optional<int> FingerIds::find(Source touch) const {
  const auto held = std::find(held_.begin(), held_.end(), std::optional<Source>(touch));
  if (held == held_.end()) return std::nullopt;
  return static_cast<int>(held - held_.begin());
}

std::optional<int> FingerIds::end(Source touch) {
  const auto id = find(touch);
  // The slot is emptied, not erased, because erasing would shift the ids of later touches.
  if (id) held_[static_cast<std::size_t>(*id)].reset();
  return id;
}

std::vector<int> FingerIds::releaseAll() {
  std::vector<int> ids;
  for (std::size_t id = 0; id < held_.size(); ++id) {
    if (held_[id]) ids.push_back(static_cast<int>(id));
  }
  held_.clear();
  return ids;
}
