#pragma once

// The game's id on a Linux desktop: the name of its .desktop entry, icon and AppStream
// metadata, and the window's class, by which the desktop ties the window to them.
inline constexpr const char* kDesktopId = "io.github.skyraid.Skyraid";
