#pragma once

// The front end's ways into the game's pause toggle, as players expect them of a desktop game:
// losing the window's focus or unplugging the steering gamepad pauses a level being played,
// and the gamepad's Start button pauses and resumes. Outside a level nothing happens.
class PauseRequest {
 public:
  // Pauses when a level is being played; true if it did.
  static bool pauseIfPlaying();
  // Pauses a level being played or resumes a paused one; true if it did either.
  static bool toggle();
};
