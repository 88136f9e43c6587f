#pragma once

#include <optional>

#include <glm/vec2.hpp>

// Where the window opens on the display and how large. With no size of the player's, the window
// is a portrait phone's 9 : 16 at most kShare of the display's usable area (the screen less its
// panels and docks) high and wide, so that its title bar and edges are on the screen; a size the
// player chose is kept where it fits, and shrunk to that share, its shape kept, where it does
// not. Either way the window is centred on the usable area. A size asked for on the command line
// is kept whatever the display: centred where it fits, else from the area's top or left edge,
// where its title bar stays on the screen.
class WindowFit {
 public:
  static constexpr float kShare = 0.9f;
  static constexpr glm::ivec2 kPortrait{9, 16};

  struct Area {
    glm::ivec2 origin{0, 0};  // top left, in the display's points
    glm::ivec2 size{0, 0};
    bool operator==(const Area&) const = default;
  };

  static Area on(const Area& usable, std::optional<glm::ivec2> chosen);
  static Area exactly(const Area& usable, glm::ivec2 asked);
};
