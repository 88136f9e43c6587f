#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

class Slider;

// Shows a health value on the slider of its own object.
class HealthBar : public Behaviour {
 public:
  // Sets the bar's range and fills it.
  void HealthBarSet(std::int32_t minhp, std::int32_t maxhp);
  // Shows `newhp`, held within the bar's range.
  void HealthBarChange(std::int32_t newhp);

 private:
  Slider& slider() const;
};
