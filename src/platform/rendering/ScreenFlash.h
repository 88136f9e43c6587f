#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/rendering/FlashGovernor.h"

// A brief flash of the whole view over everything the camera it sits on shows, for the biggest
// blasts. It fades over `seconds` of real time, as the eye sees it whatever the time scale, and a
// governor keeps it to three in any second: a flash past that is left out.
class ScreenFlash : public Component {
 public:
  float seconds = 0.18f;
  glm::vec3 colour{1.0f, 0.96f, 0.86f};

  // Starts a flash at `strength` (its opacity at the start, 0..1); whether the governor let it.
  bool flash(float strength);
  // How opaque the flash is now; 0 when none shows.
  float opacity() const;

 private:
  FlashGovernor governor_;
  double startedAt_ = 0.0;  // real time
  float strength_ = 0.0f;
};
