/*
 * Turns SDL controller events and a per-frame look at the sticks into what the game already reads:
 * key presses, the shared joystick axes and pause requests. Events open and close pads and note
 * which skill buttons are down; update() then takes the first open pad whose stick is tilted and
 * writes its axes. A finger on the on-screen stick takes precedence, and writingAxes_ remembers
 * whether the values came from a pad, so that releasing zeroes nothing a finger has written.
 */
#include "app/GamepadInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "controls/JoyStick.h"
#include "flow/PauseRequest.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/services/Log.h"
#include "platform/widgets/PointerDispatcher.h"

namespace {

// Removal and button events name a pad by this instance id, while an added event carries a device
// index, so the two must not be compared.
SDL_JoystickID idOf(SDL_GameController* pad) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)); }

std::optional<Key> skillKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::A;
    case SDL_CONTROLLER_BUTTON_B: return Key::S;
    case SDL_CONTROLLER_BUTTON_X: return Key::D;
    default: return std::nullopt;
  }
}

}  // namespace

GamepadInput::~GamepadInput() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

glm::vec2 GamepadInput::stickAxes(Sint16 x, Sint16 y) {
  // -32768 is one step further than 32767; both ends are full tilt.
  const auto unit = [](Sint16 v) { return std::max(static_cast<float>(v) / 32767.0f, -1.0f); };
  const glm::vec2 tilt{unit(x), -unit(y)};
  const float length = glm::length(tilt);
  // This return also keeps a centred stick from dividing by a zero length below.
  if (length <= kDeadZone) return glm::vec2(0.0f);
  // Scaling the length, not each axis, keeps the direction: a tilt of 0.6 straight right gives
  // (0.6 - 0.2) / 0.8 = 0.5, and a full corner gives about 0.71 on both axes.
  const float scaled = std::min((length - kDeadZone) / (1.0f - kDeadZone), 1.0f);
  return glm::clamp(tilt / length * scaled, -1.0f, 1.0f);
}

void GamepadInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: added(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: removed(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: button(event.cbutton.which, event.cbutton.button, true); break;
    case SDL_CONTROLLERBUTTONUP: button(event.cbutton.which, event.cbutton.button, false); break;
    default: break;
  }
}

void GamepadInput::added(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::warning(fmt::format("Gamepad not opened: {}", SDL_GetError()));
    return;
  }
  if (std::find(pads_.begin(), pads_.end(), pad) != pads_.end()) {  // SDL reports a pad present at start twice
    SDL_GameControllerClose(pad);                                   // opening again only counted one more reference
    return;
  }
  pads_.push_back(pad);
  const char* name = SDL_GameControllerName(pad);
  Log::info(fmt::format("Gamepad: {}", name ? name : "unnamed"));
}

void GamepadInput::removed(SDL_JoystickID instance) {
  const auto it =
      std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) { return idOf(pad) == instance; });
  if (it == pads_.end()) return;
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  std::erase_if(heldKeys_, [&](const HeldKey& held) {
    // The predicate runs once for each entry, so each key of the lost pad goes up exactly once.
    if (held.pad == instance) world_.input().keyUp(held.key);  // a skill button held as the pad went
    return held.pad == instance;
  });
  // A pad that was not the last to steer leaves the axes and the game's pause state alone.
  if (instance != steering_) return;
  steering_ = -1;
  releaseAxes();
  PauseRequest::pauseIfPlaying();
}

void GamepadInput::button(SDL_JoystickID pad, Uint8 button, bool down) {
  world_.input().noteOtherInput();  // every button, mapped or not: someone is there
  if (const auto skill = skillKey(button)) {
    const auto held = std::find_if(heldKeys_.begin(), heldKeys_.end(),
                                   [&](const HeldKey& h) { return h.pad == pad && h.button == button; });
    if (down && held == heldKeys_.end()) {
      // B backs out of a panel that is up, as Escape does; the skill is for play.
      const bool backs = button == SDL_CONTROLLER_BUTTON_B && world_.pointers().canCloseTopmostPanel();
      // The key is stored with the button, so the release matches the press: B that closed a panel
      // sends Escape up later, even though the panel is gone by then.
      const Key key = backs ? Key::Escape : *skill;
      heldKeys_.push_back({pad, button, key});
      world_.input().keyDown(key);
    } else if (!down && held != heldKeys_.end()) {
      // Copied first, because erasing invalidates the iterator.
      const Key key = held->key;
      heldKeys_.erase(held);
      world_.input().keyUp(key);
    }
  } else if (button == SDL_CONTROLLER_BUTTON_START && down) {
    PauseRequest::toggle();
  }
}

void GamepadInput::update() {
  if (pads_.empty()) return;  // the last one to go let go of the axes as it went
  SDL_GameController* tilted = nullptr;
  glm::vec2 axes{0.0f};
  for (SDL_GameController* pad : pads_) {
    axes = stickAxes(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                     SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    // A pad at rest leaves axes at zero and lets the next one steer.
    if (axes == glm::vec2(0.0f)) continue;
    tilted = pad;
    break;
  }
  if (tilted) world_.input().noteOtherInput();  // even while a finger steers
  if (fingerSteers()) {
    writingAxes_ = false;  // the on-screen stick owns the axes while held
    return;
  }
  if (!tilted) {
    releaseAxes();
    return;
  }
  // Kept after the stick returns to rest, so pulling out the pad that last steered still pauses.
  steering_ = idOf(tilted);
  writingAxes_ = true;
  JoyStick::xmag = axes.x;
  JoyStick::zmag = axes.y;
}

bool GamepadInput::fingerSteers() const {
  const JoyStick* stick = world_.findObjectOfType<JoyStick>();
  return stick && stick->_dragging;
}

void GamepadInput::releaseAxes() {
  // With a finger on the stick, the values belong to it and stay as they are.
  if (!writingAxes_ || fingerSteers()) return;
  writingAxes_ = false;
  JoyStick::xmag = 0.0f;
  JoyStick::zmag = 0.0f;
}
