/*
 * Shows health on the object's Slider, which is looked up on each call and must exist.
 */
#include "player/HealthBar.h"

#include <stdexcept>

#include "platform/widgets/Slider.h"

Slider& HealthBar::slider() const {
  Slider* bar = getComponent<Slider>();
  if (!bar) throw std::logic_error("the health bar's slider is missing");
  return *bar;
}

void HealthBar::HealthBarSet(std::int32_t minhp, std::int32_t maxhp) {
  Slider& bar = slider();
  bar.setMinValue(static_cast<float>(minhp));
  bar.setMaxValue(static_cast<float>(maxhp));
  // Set after the bounds; before them, a full 100 would be clamped to the old maximum.
  bar.setValue(static_cast<float>(maxhp));
}

void HealthBar::HealthBarChange(std::int32_t newhp) { slider().setValue(static_cast<float>(newhp)); }
