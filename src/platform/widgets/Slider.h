#pragma once

#include "platform/widgets/Selectable.h"

// A horizontal bar with a value between a minimum and a maximum, filled from the left.
// Every change of the value, by code or by dragging, is clamped to min..max, and a change
// that moves the value runs the value-changed listeners with the new value.
class Slider : public Selectable {
 public:
  Listeners<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float value);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Each bound also re-clamps the value; a minimum above the maximum lifts the maximum.
  void setMinValue(float min);
  void setMaxValue(float max);
  float normalizedValue() const;  // 0..1 along the bar; 0 when min equals max

  void pointerDown(glm::vec2 screenPoint) override;
  void pointerDrag(glm::vec2 screenPoint) override;

 private:
  void setValueAt(glm::vec2 screenPoint);  // from a pointer over the bar

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};
