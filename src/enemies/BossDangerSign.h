#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class Text;

// A volume ahead of the boss: when the player's plane reaches it, a red warning flashes for 350
// frames and the boss music (the BossAudioLoop on the same object) starts.
class BossDangerSign : public Behaviour {
 public:
  static constexpr int kFlashFrames = 350;
  static constexpr float kTopOpacity = 1.0f;
  static constexpr float kLowOpacity = 0.4f;

  Handle<Text> DangerText;  // its object starts inactive
  float alphaSpeed = 0.0f;  // opacity change per frame; its sign flips at each turning point

  Routine Flash();

 protected:
  void onTriggerEnter(Collider& other) override;
};
