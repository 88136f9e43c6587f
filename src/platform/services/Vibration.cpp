/*
 * Counts and logs a request before calling the rumble hook.
 */
#include "platform/services/Vibration.h"

#include "platform/services/Log.h"

void Vibration::vibrate() {
  if (!enabled_) return;
  ++count_;
  Log::debug("vibrate");
  if (rumble_) rumble_();
}
