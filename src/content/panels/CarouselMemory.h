#pragma once

#include <cstdint>

#include "platform/core/Component.h"

class World;

// The stage carousel's entry last started this session, carried over the start scene's
// reloads so that the menu comes back showing the mode just played. Held in memory only (the
// save record keeps no selection): a new session opens on the carousel's first choice.
class CarouselMemory : public Component {
 public:
  static void remember(World& world, std::int32_t entry);
  // The entry last started, or `otherwise` before any.
  static std::int32_t recall(const World& world, std::int32_t otherwise);

 private:
  std::int32_t entry_ = 0;
};
