/*
 * Holds free bullets in a ring where head_ marks the oldest and the next one goes count_ slots
 * further, wrapping at the end.
 */
#include "weapons/BulletQueue.h"

#include <algorithm>

void BulletQueue::reserve(std::size_t capacity) {
  if (capacity <= ring_.size()) return;
  std::vector<Handle<SceneObject>> grown(capacity);
  for (std::size_t i = 0; i < count_; ++i) grown[i] = ring_[(head_ + i) % ring_.size()];
  ring_ = std::move(grown);
  head_ = 0;
}

void BulletQueue::push(SceneObject& bullet) {
  // The first push finds 0 == 0 and makes 16 slots, so the modulo below never divides by zero.
  if (count_ == ring_.size()) reserve(std::max<std::size_t>(16, ring_.size() * 2));
  ring_[(head_ + count_) % ring_.size()] = Handle<SceneObject>(bullet);
  ++count_;
}

SceneObject* BulletQueue::pop() {
  while (count_ > 0) {
    SceneObject* bullet = ring_[head_].get();
    ring_[head_].reset();
    head_ = (head_ + 1) % ring_.size();
    --count_;
    if (bullet) return bullet;
  }
  return nullptr;
}
