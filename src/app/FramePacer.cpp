#include "app/FramePacer.h"

std::uint64_t FramePacer::waitAfterFrame(std::uint64_t now, std::uint64_t period) {
  deadline_ += period;
  // A sleep ends up to a scheduler tick away from its deadline: only more than a whole period
  // of difference means the loop fell behind or the clock jumped.
  const bool behind = now > deadline_;
  const bool farAhead = deadline_ > now + 2 * period;
  if (!started_ || behind || farAhead) deadline_ = now + (behind ? 0 : period);
  started_ = true;
  return deadline_ > now ? deadline_ - now : 0;
}
