/*
 * Keeps a value within its bounds and turns a pointer's place on the bar into that value. Pointer
 * moves, code and bound changes all go through setValue, where the value is stored and listeners
 * are told.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>

#include "platform/widgets/ScreenRect.h"

void Slider::setValue(float value) {
  const float clamped = std::clamp(value, min_, max_);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.invoke(clamped);
}

void Slider::setMinValue(float min) {
  min_ = min;
  max_ = std::max(max_, min_);
  setValue(value_);
}

void Slider::setMaxValue(float max) {
  max_ = max;
  min_ = std::min(min_, max_);
  setValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::pointerDown(glm::vec2 screenPoint) {
  // The value listeners may destroy this slider, so the handle is checked before the press
  // listeners run.
  const Handle<Slider> self(this);
  setValueAt(screenPoint);
  if (self) Selectable::pointerDown(screenPoint);
}

void Slider::pointerDrag(glm::vec2 screenPoint) { setValueAt(screenPoint); }

void Slider::setValueAt(glm::vec2 screenPoint) {
  const ScreenRect* rect = getComponent<ScreenRect>();
  if (!rect) return;
  const float left = rect->screenMin().x;
  const float width = rect->screenMax().x - left;
  // With left 100, width 200 and bounds 0 to 10, x 150 gives 0.25 and so the value 2.5.
  const float along = width > 0.0f ? std::clamp((screenPoint.x - left) / width, 0.0f, 1.0f) : 0.0f;
  setValue(min_ + along * (max_ - min_));
}
