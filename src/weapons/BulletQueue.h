#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

// First-in-first-out queue of free bullets in a ring. Taking and returning are constant time and
// allocate nothing; the ring grows only when it is asked to hold more bullets than ever before.
class BulletQueue {
 public:
  void reserve(std::size_t capacity);
  void push(SceneObject& bullet);
  // The bullet at the head, skipping any destroyed since it was queued; nullptr when empty.
  SceneObject* pop();

  std::size_t size() const { return count_; }

 private:
  std::vector<Handle<SceneObject>> ring_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};
