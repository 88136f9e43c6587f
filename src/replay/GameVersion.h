#pragma once

// The game's version, kept in replays: a replay plays back only on the version that recorded it,
// so this goes up with every change that changes how a run plays.
inline constexpr const char* kGameVersion = "0.6.0";
