#pragma once

#include <cstdint>

// 32-bit signed addition that wraps on overflow, as the game's counters always have, instead
// of the undefined behaviour of a plain int overflow.
inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Minus `a`, wrapping the same way (minus the most negative value is itself).
inline std::int32_t WrappingNegate(std::int32_t a) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
}
