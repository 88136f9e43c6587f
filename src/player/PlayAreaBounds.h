#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class Camera;

// Keeps the plane inside what the camera sees: at every physics step it trims the plane's
// velocity so that the step ends no nearer the view's edge than `margin`. The camera looks
// straight down with screen up along +Z. Add it after the behaviour that sets the velocity.
class PlayAreaBounds : public Behaviour {
 public:
  Handle<Camera> viewCamera;
  float margin = 0.0f;  // world units between the plane's centre and the view's edge

 protected:
  void fixedUpdate() override;
};
