#include "platform/widgets/ScreenLayout.h"

void ScreenLayout::follow(glm::ivec2 screen) {
  if (screen == laidOutFor_) return;
  laidOutFor_ = screen;
  layOut_(glm::vec2(screen));
}
