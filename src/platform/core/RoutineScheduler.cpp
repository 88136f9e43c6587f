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

// `waiting` is the entry's routine, or the innermost child it awaits.
inline void RoutineScheduler::resumeEntry(std::size_t index) {
  Routine::Handle h = innermostChild(entries_[index].handle);
  run(index, h);
  if (h.done() || entries_[index].stopRequested) {
    endStep(index, h);
    return;
  }
  noteWait(entries_[index], innermostChild(h));
}

void RoutineScheduler::run(std::size_t index, Routine::Handle h) {
  h.promise().waitKind = Routine::WaitKind::None;
  entries_[index].running = true;
  ++resumeDepth_;
  h.resume();  // may start or stop routines: entries_ can grow, so index again afterwards
  --resumeDepth_;
  entries_[index].running = false;
}

// After a step that ended a routine or stopped it: a child that has ended hands over to the
// routine awaiting it, which goes on at once; a stopped or ended entry is finished.
void RoutineScheduler::endStep(std::size_t index, Routine::Handle h) {
  while (h.done() && h.promise().parent && !entries_[index].stopRequested) {
    h = h.promise().parent;
    h.promise().child = {};
    run(index, h);
  }
  Entry& e = entries_[index];
  if (e.handle.done() || e.stopRequested) {
    finish(e);
    return;
  }
  noteWait(e, innermostChild(h));
}

void RoutineScheduler::noteWait(Entry& entry, Routine::Handle waiting) {
  const Routine::promise_type& p = waiting.promise();
  entry.waitKind = p.waitKind;
  entry.resumeAtTime = p.resumeAtTime;
  entry.waitedInFrame = p.waitedInFrame;
}

Routine::Handle RoutineScheduler::innermostChild(Routine::Handle h) {
  while (h.promise().waitKind == Routine::WaitKind::Child) h = h.promise().child;
  return h;
}

// The condition is asked with its routine marked as running: should the condition stop it,
// the frame that holds the condition goes only once the answer is in. Kept out of the resume
// loop, which it would otherwise slow for every routine.
[[gnu::noinline]] bool RoutineScheduler::conditionHolds(std::size_t index) {
  const Routine::promise_type& waiting = innermostChild(entries_[index].handle).promise();
  entries_[index].running = true;
  ++resumeDepth_;
  const bool holds = waiting.holds(waiting.until);
  --resumeDepth_;
  Entry& e = entries_[index];
  e.running = false;
  if (e.stopRequested) {
    finish(e);
    return false;
  }
  return holds;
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
    if (e.waitKind > Routine::WaitKind::NextFrame) {  // one test for the commonest wait, due by now
      if (e.waitKind == Routine::WaitKind::Seconds ? gameTime + kTimeTolerance < e.resumeAtTime : !conditionHolds(i)) {
        continue;
      }
    }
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
