#pragma once

#include <functional>
#include <vector>

#include "platform/services/Language.h"

// What the player chooses on the options screen for this machine, apart from the save record:
// music and effects volume, fullscreen, vibration and the language of the texts. The front end loads them and keeps
// them in its settings file; the game reads them, changes them through set(), which tells every listener of a change at
// once (a volume follows a slider as it is dragged), and asks through store() for them to be kept (when the slider is
// let go), so that a drag does not write a file every frame.
class Preferences {
 public:
  struct Values {
    float musicVolume = 1.0f;    // 0..1
    float effectsVolume = 1.0f;  // 0..1
    bool fullscreen = false;
    bool vibration = true;
    Language language = Language::English;
    bool operator==(const Values&) const = default;
  };

  const Values& values() const { return values_; }
  // Volumes are clamped to 0..1; listeners run only when something changed.
  void set(Values values);
  // Called with the new values after each change, in the order added; for the life of the world.
  void onChange(std::function<void(const Values&)> listener) { listeners_.push_back(std::move(listener)); }
  void store();
  void onStore(std::function<void(const Values&)> listener) { keepers_.push_back(std::move(listener)); }

 private:
  Values values_;
  std::vector<std::function<void(const Values&)>> listeners_;
  std::vector<std::function<void(const Values&)>> keepers_;
};
