#pragma once

#include <cstddef>
#include <cstdint>

// The frame's loops walk thousands of objects spread over the heap (bullets, their bodies and
// colliders), each reached through a pointer, and each would wait for its own cache miss.
// Asking for the lines of the objects some places ahead lets those misses overlap.
// Few enough that the requests in flight do not crowd out the loop's own loads.
constexpr std::size_t kPrefetchAhead = 8;
// What a physics step reads of a scene object: the first two cache lines (see SceneObject).
constexpr std::size_t kSceneObjectHotBytes = 128;

inline void prefetchBytes(const void* start, std::size_t bytes) {
  constexpr std::uintptr_t kLine = 64;
  const auto from = reinterpret_cast<std::uintptr_t>(start);
  for (std::uintptr_t line = from & ~(kLine - 1); line < from + bytes; line += kLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
}
