/*
 * Parks released coroutine frames in lists by size class and hands the latest one out again. The
 * lists take no lock, so routines must be created and destroyed on one thread.
 */
#include "platform/core/RoutineFramePool.h"

#include <array>
#include <new>

std::vector<void*>& RoutineFramePool::freeList(std::size_t sizeClass) {
  // Frames still parked here at exit are freed with the lists.
  struct Lists {
    std::array<std::vector<void*>, kClasses> lists;
    ~Lists() {
      for (auto& l : lists) {
        for (void* p : l) ::operator delete(p);
      }
    }
  };
  static Lists pool;
  return pool.lists[sizeClass];
}

void* RoutineFramePool::allocate(std::size_t size) {
  // Rounds up to whole granules: 100 bytes is class 2, a 128-byte block that fits any frame of
  // that class.
  const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
  if (sizeClass >= kClasses) return ::operator new(size);
  auto& list = freeList(sizeClass);
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new(sizeClass* kGranule);
}

void RoutineFramePool::release(void* frame, std::size_t size) {
  const std::size_t sizeClass = (size + kGranule - 1) / kGranule;
  if (sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  freeList(sizeClass).push_back(frame);
}
