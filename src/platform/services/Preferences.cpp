/*
 * Clamps before comparing, so setting a volume of 1.5 over 1.0 is no change. Listeners and keepers
 * run from copied lists, since a call may add more.
 */
#include "platform/services/Preferences.h"

#include <algorithm>

void Preferences::set(Values values) {
  values.musicVolume = std::clamp(values.musicVolume, 0.0f, 1.0f);
  values.effectsVolume = std::clamp(values.effectsVolume, 0.0f, 1.0f);
  if (values == values_) return;
  values_ = values;
  const auto listeners = listeners_;  // a listener may add another
  for (const auto& listener : listeners) listener(values_);
}

void Preferences::store() {
  const auto keepers = keepers_;
  for (const auto& keeper : keepers) keeper(values_);
}
