#pragma once

#include <cstdint>

// A bullet's look: the index of the effect child shown while it flies.
enum class BulletStyle : std::int32_t { Small = 0, Missile = 1, Heart = 2, Nova = 3, Rocket = 4 };
