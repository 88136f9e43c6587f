#pragma once

#include <SDL.h>

#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

class World;

// Gamepads, as SDL game controllers: each one plugged in is opened, each one pulled out closed;
// with none the game simply plays by touch and keys. The left stick steers through the
// joystick's shared axis values while no finger holds the on-screen stick; A, B and X are the
// three skills (the keys A, S and D, so they reach the game the same way), except that B backs
// out of a panel that is up (as Escape); Start pauses and resumes. Unplugging the pad that steered last pauses a level
// in play.
class GamepadInput {
 public:
  static constexpr float kDeadZone = 0.2f;  // of the stick's travel, where worn sticks rest

  explicit GamepadInput(World& world) : world_(world) {}
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // Device and button events; any other event is ignored.
  void handle(const SDL_Event& event);
  // Once per frame, after the events and before the world's frame.
  void update();
  // The first pad plugged in that is still there (the device vibration shakes it), or null.
  SDL_GameController* rumblePad() const { return pads_.empty() ? nullptr : pads_.front(); }

  // SDL's stick reading (x right, y down, -32768..32767) as axes in -1..1 with y up: nothing
  // inside the round dead zone, then rising from 0 at its edge to 1 at full tilt.
  static glm::vec2 stickAxes(Sint16 x, Sint16 y);

 private:
  void added(int deviceIndex);
  void removed(SDL_JoystickID instance);
  void button(SDL_JoystickID pad, Uint8 button, bool down);
  bool fingerSteers() const;
  void releaseAxes();

  World& world_;
  std::vector<SDL_GameController*> pads_;  // in the order they were plugged in
  struct HeldKey {
    SDL_JoystickID pad;
    Uint8 button;
    Key key;  // as it went down
  };
  std::vector<HeldKey> heldKeys_;  // skill buttons down, released if their pad goes
  SDL_JoystickID steering_ = -1;   // the pad that steered last
  bool writingAxes_ = false;       // its stick is out of the dead zone and drives the axes
};
