#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/RoutineFramePool.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::error("routine ended by an unknown exception");
  }
}

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::allocate(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) { RoutineFramePool::release(frame, size); }

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  const World& world = World::current();
  p.waitKind = Routine::WaitKind::Seconds;
  p.resumeAtTime = world.time().gameTime() + static_cast<double>(seconds);
  p.waitedInFrame = world.time().frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitKind = Routine::WaitKind::NextFrame;
  p.waitedInFrame = World::current().time().frameCount();
}
