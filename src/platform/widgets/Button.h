#pragma once

#include "platform/widgets/Selectable.h"

// A widget that runs its click listeners when a finger lifts over it after pressing it.
class Button : public Selectable {
 public:
  Listeners<> onClick;

  void pointerClick() override { onClick.invoke(); }
};
