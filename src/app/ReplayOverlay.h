#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "app/OverlayBox.h"

class ReplayCaption;
class ReplayControls;

// What a replay's window shows over the run: a "Replay" label at the top with the run's
// caption and the time played, and at the bottom left the controls, buttons a finger or the
// mouse presses: back and forward 10 s, pause or play, and the four speeds, the chosen one lit.
// While a long seek plays, a bar in the middle shows how far it has come. Sizes follow the
// screen's shorter side, so that a phone-sized and a desktop window show the same layout.
class ReplayOverlay {
 public:
  struct Command {
    enum class Kind { TogglePause, Back, Forward, Speed };
    Kind kind;
    std::size_t speed = 0;  // for Speed: an index into ReplayControls::kSpeeds
    bool operator==(const Command&) const = default;
  };
  struct State {
    const ReplayCaption& caption;
    const ReplayControls& controls;
    double secondsPlayed;
    bool finished;
    std::optional<double> seekProgress;  // 0 to 1 while a seek is shown
    std::optional<glm::vec2> pointer;    // the mouse over the window, for hover
  };

  explicit ReplayOverlay(glm::ivec2 screen) : screen_(screen) {}

  std::vector<OverlayBox> boxes(const State& state) const;
  // The button at this point (screen pixels, y up), if any.
  std::optional<Command> commandAt(glm::vec2 point) const;

 private:
  struct Button {
    Command command;
    glm::vec2 min;
    glm::vec2 max;
  };
  std::vector<Button> buttons() const;
  float unit() const;  // one pixel of a 540-pixel-wide portrait screen

  glm::ivec2 screen_;
};
