#pragma once

#include "platform/core/Behaviour.h"

// Keeps its object (the start scene's managers) across scene loads. A copy that finds another
// persistent object already there removes itself, so the first one carries on.
class DontDestroy : public Behaviour {
 public:
  static constexpr const char* kTag = "DontDestroy";

 protected:
  void awake() override;
};
