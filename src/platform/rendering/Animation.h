#pragma once

#include <string>

#include "platform/core/Component.h"

// Plays an authored clip on its object. Stage monsters carry one switched off; an activation
// zone enables it, and with playAutomatically it starts its clip then.
class Animation : public Component {
 public:
  std::string clip;  // the clip name
  bool playAutomatically = true;

  // Starts `clip`; false (and nothing plays) if there is no clip.
  bool play();
  void stop() { playing_ = false; }
  // Only a live (enabled, active) animation plays.
  bool isPlaying() const { return playing_ && isActiveAndEnabled(); }

 protected:
  void onEnable() override;

 private:
  bool playing_ = false;
};
