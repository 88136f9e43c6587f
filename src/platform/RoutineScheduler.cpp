/*
 * Holds coroutines as entries tied to an owner and resumes them once their wait is over. A routine
 * runs to its first wait inside start, and later resumes come from resumeDue. Ending one destroys
 * its coroutine but leaves an empty entry, so indices held by a resume in progress stay valid
 * until compact erases it.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Behaviour.h"

namespace {
constexpr double kTimeTolerance = 1e-9;  // sums of frame times are not exact
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  const RoutineId id = nextId_++;
  entries_.push_back({h, &owner, id});
  // Counted before the first resume, since the routine may already end there and finish counts it
  // down again.
  ++owner.routineCount_;
  resumeEntry(entries_.size() - 1);
  return id;
}

void RoutineScheduler::resumeEntry(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  h.promise().waitKind = Routine::WaitKind::None;
  entries_[index].running = true;
  ++resumeDepth_;
  h.resume();  // may start or stop routines: entries_ can grow, so index again afterwards
  --resumeDepth_;
  Entry& e = entries_[index];
  e.running = false;
  if (h.done() || e.stopRequested) finish(e);
}

void RoutineScheduler::finish(Entry& entry) {
  if (!entry.handle) return;
  // A coroutine must not be destroyed while it executes, so a running one is only marked, and
  // resumeEntry finishes it once control returns.
  if (entry.running) {
    entry.stopRequested = true;
    return;
  }
  entry.handle.destroy();
  entry.handle = {};
  --entry.owner->routineCount_;
  needsCompaction_ = true;
}

void RoutineScheduler::stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id == id && e.handle) {
      finish(e);
      return;
    }
  }
}

void RoutineScheduler::stopAllOf(Behaviour& owner) {
  if (owner.routineCount_ == 0) return;
  for (Entry& e : entries_) {
    if (e.owner == &owner && e.handle) finish(e);
  }
}

void RoutineScheduler::resumeDue(std::uint64_t frame, double gameTime) {
  // Routines started during this pass already ran to their first wait; they wait for a later frame.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.handle || e.running) continue;
    const auto& p = e.handle.promise();
    if (p.waitedInFrame >= frame) continue;
    // Ten frame times of 0.1 add up to 0.9999999999999999, which without the tolerance would miss
    // a wait due at 1.0 by a frame.
    if (p.waitKind == Routine::WaitKind::Seconds && gameTime + kTimeTolerance < p.resumeAtTime) continue;
    resumeEntry(i);
  }
  if (resumeDepth_ == 0) compact();
}

void RoutineScheduler::compact() {
  if (!needsCompaction_) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  needsCompaction_ = false;
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle; }));
}
