#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/FrontEndOptions.h"
#include "platform/Key.h"

class World;
class DebugView;

// The game in a resizable window: SDL events feed the world's input (the mouse as finger 0,
// real touches, keys, typed text, window size), each frame runs on the real frame time, and
// the debug view draws it. F12 saves a screenshot into the data folder; the device vibration
// rumbles the first gamepad plugged in. Closing the window or the game's own quit ends the loop.
class WindowedFrontEnd {
 public:
  // Returns the process exit code: 0 after a normal quit, 1 when there is no window to be had
  // or the game cannot start (the reason goes to stderr).
  static int run(const FrontEndOptions& options);

 private:
  WindowedFrontEnd(World& world, SDL_Window& window, DebugView& view) : world_(world), window_(window), view_(view) {}

  void loop();
  void handle(const SDL_Event& event);
  void handleFinger(const SDL_TouchFingerEvent& finger);
  void cancelFingers();
  void updateScreenSize();
  void gamepadAdded(int deviceIndex);
  void gamepadRemoved(SDL_JoystickID instance);
  void saveScreenshot();
  static std::optional<Key> keyOf(SDL_Keycode code);

  // The game's finger ids are small integers, the lowest free one given to each new finger
  // as on a phone; SDL's ids are (device, finger) pairs. Index = game id.
  struct HeldFinger {
    SDL_TouchID device;
    SDL_FingerID finger;
  };
  std::vector<std::optional<HeldFinger>> fingers_;

  World& world_;
  SDL_Window& window_;
  DebugView& view_;
  glm::ivec2 screen_{1, 1};
  bool screenshotWanted_ = false;
  SDL_GameController* gamepad_ = nullptr;
};
