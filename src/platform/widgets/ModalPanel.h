#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Button;

// A panel laid over the rest of the interface: a menu card, a dialog, a screen of its own.
// While it is shown, touches go only to it and to what is drawn over it: nothing drawn
// beneath it reacts, whether or not the panel's face covers it. The shown one drawn topmost is
// the one the player backs out of (Escape, a gamepad's B, the browser's back) by its close
// button, clicked as a finger would; a panel without one stays until its own buttons close it.
//
// A panel that does not cover the screen may dim it: while it is the topmost, the renderer lays
// its dim colour over the whole screen just beneath it.
class ModalPanel : public Component {
 public:
  Handle<Button> closeButton;
  glm::vec4 dim{0.0f};  // none
};
