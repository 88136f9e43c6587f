/*
 * Counts and logs vibration requests while enabled, then calls rumble_ if set.
 */
#include "platform/Vibration.h"

#include "platform/Log.h"

void Vibration::vibrate() {
  if (!enabled_) return;
  ++count_;
  Log::debug("vibrate");
  if (rumble_) rumble_();
}
