/*
 * Keeps the playing flag, which play sets only for a named clip.
 */
#include "platform/rendering/Animation.h"

bool Animation::play() {
  playing_ = !clip.empty();
  return playing_;
}

void Animation::onEnable() {
  if (playAutomatically) play();
}
