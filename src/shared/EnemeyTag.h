#pragma once

#include <cstdint>

// The side a damage source hits. Its name is the scene tag of the objects on that side.
enum class EnemeyTag : std::int32_t { Player = 0, Enemy = 1 };

constexpr const char* EnemeyTagName(EnemeyTag side) { return side == EnemeyTag::Player ? "Player" : "Enemy"; }
