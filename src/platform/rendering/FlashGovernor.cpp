#include "platform/rendering/FlashGovernor.h"

bool FlashGovernor::allow(double now) {
  if (allowed_ < kMaxFlashes) {
    starts_[allowed_++] = now;
    return true;
  }
  // The oldest of the last kMaxFlashes must lie more than a window back, so that no window,
  // open or closed at either end, holds one more.
  if (now - starts_[oldest_] <= kWindowSeconds) return false;
  starts_[oldest_] = now;
  oldest_ = (oldest_ + 1) % kMaxFlashes;
  return true;
}
