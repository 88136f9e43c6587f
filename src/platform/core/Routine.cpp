/*
 * Records on a coroutine's promise what it is waiting for, which the scheduler reads to decide
 * when to resume it. Timed, next-frame and condition waits also store the current frame; a child
 * wait links the two routines instead, and carries the child's exception back to its parent.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/RoutineFramePool.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

void Routine::promise_type::unhandled_exception() {
  if (failure) {
    *failure = std::current_exception();  // the awaiting routine rethrows it from its co_await
    return;
  }
  try {
    // Rethrown only to learn its type; it goes no further, so a routine with no parent simply
    // ends.
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::error("routine ended by an unknown exception");
  }
}

void Routine::promise_type::suspendUntil(bool (*condition)(void* until), void* untilWait) noexcept {
  waitKind = WaitKind::Until;
  holds = condition;
  until = untilWait;
  waitedInFrame = World::current().time().frameCount();
}

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::allocate(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) { RoutineFramePool::release(frame, size); }

bool Routine::ChildWait::await_suspend(Handle parent) {
  child.promise().parent = parent;
  // Set before the first resume, because the child may throw in that very step. The pointer stays
  // valid while the parent is suspended, as this awaiter lives in the parent's frame.
  child.promise().failure = &failure;
  child.resume();
  if (child.done()) return false;  // it never waited: the parent goes straight on
  auto& p = parent.promise();
  p.waitKind = WaitKind::Child;
  p.child = child;
  return true;
}

void Routine::ChildWait::await_resume() const {
  if (failure) std::rethrow_exception(failure);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  const World& world = World::current();
  p.waitKind = Routine::WaitKind::Seconds;
  p.resumeAtTime = world.time().gameTime() + static_cast<double>(seconds);
  // Even a wait of 0 seconds begun in frame 10 resumes in frame 11 at the earliest.
  p.waitedInFrame = world.time().frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitKind = Routine::WaitKind::NextFrame;
  p.waitedInFrame = World::current().time().frameCount();
}
