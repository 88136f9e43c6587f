#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Collider;

// A component with game logic. The world calls start before its first fixedUpdate or update
// (in the same frame), update once per frame and fixedUpdate once per physics step while it
// is live; trigger calls reach it even when disabled.
class Behaviour : public Component {
 public:
  // Runs the routine at once up to its first wait; it then resumes after frame calls.
  // Routines end when the object is deactivated or destroyed, not when this is disabled.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

 protected:
  virtual void start() {}
  // Not overridden, these tell the world to stop calling them: an empty call changes nothing,
  // and thousands of pooled bullets need not be visited every frame for it. (An override that
  // calls them would lose its own calls; none does.)
  virtual void update();
  virtual void fixedUpdate();
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}

 private:
  friend class World;
  friend class RoutineScheduler;
  bool started_ = false;
  bool startPending_ = false;
  std::vector<RoutineId> routineIds_;  // its unfinished routines, oldest first
  std::uint64_t behaviourNumber_ = 0;  // order of creation: finds it in the world's update list
};
