#pragma once

#include <cstdint>

// How a volley is laid out.
enum class Pattern : std::int32_t {
  Forward = 0,   // a row of parallel bullets across world X
  Spray = 1,     // a fan
  Spiral = 2,    // a ring of nine, 40 degrees apart
  Backward = 3,  // the row of Forward, its launch direction flipped at every volley
};
