#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"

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
  owner.routineIds_.push_back(id);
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
  if (h.done() || e.stopRequested) {
    finish(e);
    return;
  }
  const Routine::promise_type& p = h.promise();
  e.waitKind = p.waitKind;
  e.resumeAtTime = p.resumeAtTime;
  e.waitedInFrame = p.waitedInFrame;
}

void RoutineScheduler::finish(Entry& entry) {
  if (!entry.handle) return;
  if (entry.running) {
    entry.stopRequested = true;
    return;
  }
  entry.handle.destroy();
  entry.handle = {};
  std::erase(entry.owner->routineIds_, entry.id);
  needsCompaction_ = true;
}

// Entries are appended in id order and compaction keeps their order, so an id is found by
// bisection: stopping the routines of a bullet put away must not walk every routine running.
RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, RoutineId wanted) { return e.id < wanted; });
  return it != entries_.end() && it->id == id && it->handle ? &*it : nullptr;
}

void RoutineScheduler::stop(RoutineId id) {
  if (Entry* e = find(id)) finish(*e);
}

// Newest first; finishing one takes only its own id out of the owner's list (a routine that is
// running keeps its id until it next suspends).
void RoutineScheduler::stopAllOf(Behaviour& owner) {
  for (std::size_t i = owner.routineIds_.size(); i-- > 0;) {
    if (i < owner.routineIds_.size()) stop(owner.routineIds_[i]);
  }
}

void RoutineScheduler::resumeDue(std::uint64_t frame, double gameTime) {
  // Routines started during this pass already ran to their first wait; they wait for a later frame.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.handle || e.running) continue;
    if (e.waitedInFrame >= frame) continue;
    if (e.waitKind == Routine::WaitKind::Seconds && gameTime + kTimeTolerance < e.resumeAtTime) continue;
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
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle; }));
}
