/*
 * Runs the stored layout function when the screen differs from the remembered one, which is
 * updated first.
 */
#include "platform/widgets/ScreenLayout.h"

void ScreenLayout::follow(const ScreenShape& screen) {
  if (screen == laidOutFor_) return;
  laidOutFor_ = screen;
  layOut_(screen);
}
