#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Time.h"
#include "platform/input/InputEvent.h"
#include "save/PlayerSaveData.h"
#include "shared/GameState.h"

// One frame of a recorded run: how long it took and what was fed before it — besides the input,
// what a window does to the game between frames: a gamepad's stick writing the joystick's axes,
// and a pause asked for by losing the focus or by the gamepad.
struct ReplayFrame {
  float seconds = 0.0f;
  std::vector<InputEvent> events;
  std::optional<glm::vec2> stickAxes;
  bool pauseToggled = false;
  bool operator==(const ReplayFrame&) const = default;
};

// A recorded run: everything it started from and every frame's time and input. Positions of
// things are not kept; playing the frames back from the same start makes them again.
struct Replay {
  std::string gameVersion;
  std::uint64_t seed = 0;         // both random streams are seeded with it as the run begins
  std::int32_t sceneIndex = 0;    // the build index the run was entered at
  Time::State clock;              // as the run began
  glm::ivec2 screenSize{1, 1};    // the joystick and every widget are laid out in pixels
  glm::vec2 stickAxes{0.0f};      // the joystick's shared axis values as the run began
  PlayerSaveData startingRecord;  // stands in for the save file
  // How the run stood when the recording ended, to pick the best run of a mode.
  std::int32_t score = 0;
  GameState outcome = GameState::Loading;
  std::vector<ReplayFrame> frames;

  bool settled() const { return outcome == GameState::LevelClear || outcome == GameState::LevelFail; }
};
