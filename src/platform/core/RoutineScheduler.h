#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class Behaviour;
class SceneObject;

// Owns the frames of all running routines and resumes those whose wait is over, in the order
// they were started. A routine awaiting a child keeps its place: the innermost child's wait is
// watched in its stead, and the children's frames go with the routine's. A routine stopped
// while it runs (it deactivated its own object, say) is destroyed as soon as it next suspends,
// never resumed again.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId start(Behaviour& owner, Routine routine);
  void stop(RoutineId id);
  void stopAllOf(Behaviour& owner);
  void resumeDue(std::uint64_t frame, double gameTime);

  std::size_t runningCount() const;

 private:
  struct Entry {
    Routine::Handle handle;
    Behaviour* owner;
    RoutineId id;
    bool running = false;
    bool stopRequested = false;
    // The wait it (or the innermost child it awaits) suspended at, copied from its frame: the
    // frame need not be visited, for each of thousands of waiting routines, every frame.
    Routine::WaitKind waitKind = Routine::WaitKind::None;
    double resumeAtTime = 0.0;
    std::uint64_t waitedInFrame = 0;
  };
  void resumeEntry(std::size_t index);
  void run(std::size_t index, Routine::Handle h);
  void endStep(std::size_t index, Routine::Handle h);
  static void noteWait(Entry& entry, Routine::Handle waiting);
  static Routine::Handle innermostChild(Routine::Handle h);
  bool conditionHolds(std::size_t index);
  Entry* find(RoutineId id);
  void finish(Entry& entry);
  void compact();

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int resumeDepth_ = 0;
  bool needsCompaction_ = false;
};
