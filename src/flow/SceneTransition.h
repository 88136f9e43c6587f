#pragma once

#include "platform/core/Behaviour.h"

// Entry point for an event of the transition's animation: loads the scene asked for last.
// Scene changes already load their scene; this would load it a second time.
class SceneTransition : public Behaviour {
 public:
  void SceneTransitionAnimEvenet();
};
