#pragma once

#include <cstddef>
#include <vector>

// Recycles coroutine frames by size class so that routines allocate only while warming up.
class RoutineFramePool {
 public:
  static void* allocate(std::size_t size);
  static void release(void* frame, std::size_t size);

 private:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled
  static std::vector<void*>& freeList(std::size_t sizeClass);
};
