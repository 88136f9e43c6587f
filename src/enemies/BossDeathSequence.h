#pragma once

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

class BulletTime;

// The stage boss's death as an event: on the boss's death effect, it sets off a chain of blasts
// across the wreck while the world slows down, and the end panel waits until it is over. The run
// is settled at the death all the same; everything here is for the eye, and where the blasts go
// off comes from the visual random stream.
class BossDeathSequence : public Behaviour {
 public:
  static constexpr float kBlastSeconds = 3.0f;  // a blast's object is removed this long after it went off

  TemplateRef blast;        // one of the chain, going off as it is copied
  TemplateRef lastBlast;    // the biggest, closing the chain
  int blasts = 4;           // before the last
  float interval = 0.15f;   // seconds of game time between two blasts
  float spread = 1.5f;      // world units from the centre of the wreck, across and along the screen
  float afterLast = 0.25f;  // seconds of game time the end panel still waits after the last blast
  Handle<BulletTime> slowMotion;

  // Seconds of game time from the death to the end: the chain and the wait after its last blast.
  float seconds() const { return static_cast<float>(blasts + 1) * interval + afterLast; }

 protected:
  void onEnable() override;

 private:
  Routine chain();
  void goOff(const TemplateRef& which, const glm::vec3& at);
};
