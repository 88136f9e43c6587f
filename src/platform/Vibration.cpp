#include "platform/Vibration.h"

#include "platform/Log.h"

void Vibration::vibrate() {
  ++count_;
  Log::debug("vibrate");
  if (rumble_) rumble_();
}
