#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Image;

// A full-screen transition started by number. Each number has an overlay: an object with an
// Image covering the screen, best on a canvas above all others. Playing a number hides the
// overlay shown so far, then fades the new one in (closing over the old screen) and out again
// (opening on the new one), on game time, and hides it. The overlay lets touches through.
class ScreenTransition : public Component {
 public:
  struct Timing {
    float closeSeconds = 0.15f;
    float openSeconds = 0.35f;
  };

  // The overlay starts hidden; its Image's colour is kept and only its opacity animated.
  void addTransition(int number, SceneObject& overlay, Timing timing);
  // An unknown number, or an overlay gone or without an Image, is a warning and nothing more.
  void play(int number);
  // The number being played, or -1.
  int playing() const;

 private:
  struct Entry {
    int number;
    Handle<SceneObject> overlay;
    Timing timing;
    float opacity;  // the authored alpha of the overlay's colour
  };

  const Entry* find(int number) const;
  void hide(const Entry& entry);

  std::vector<Entry> entries_;
  int current_ = -1;
};
