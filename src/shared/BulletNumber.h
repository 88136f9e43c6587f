#pragma once

#include <cstdint>

// Volley size: value n gives 2n + 1 bullets (Spiral always fires nine).
enum class BulletNumber : std::int32_t { One = 0, Three = 1, Five = 2, Seven = 3, Nine = 4 };
