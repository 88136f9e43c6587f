#pragma once

#include <cstdint>

// What a pickup gives.
enum class itemType : std::int32_t { snack = 0, money = 1, bullet = 2 };
