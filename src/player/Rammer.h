#pragma once

#include <cstdint>

// A body that rams the player's plane, as the plane sees it: the monsters, which build on the
// plane, answer for themselves what a crash costs and what becomes of them after it.
class Rammer {
 public:
  virtual std::int32_t ramDamage() const = 0;
  // Called once the crash has hurt the plane (even when it ended the plane).
  virtual void afterRamming() = 0;

 protected:
  ~Rammer() = default;
};
