#pragma once

// The ways into the pause toggle that players expect of a desktop game besides its buttons:
// losing the window's focus or unplugging the steering gamepad pauses a level being played,
// and Escape or the gamepad's Start button pauses and resumes. Outside a level nothing happens.
class PauseRequest {
 public:
  // Pauses when a level is being played; true if it did.
  static bool pauseIfPlaying();
  // Pauses a level being played or resumes a paused one; true if it did either.
  static bool toggle();
};
