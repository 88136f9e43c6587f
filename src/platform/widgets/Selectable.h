#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/widgets/Listeners.h"

// A widget the pointer works: a button, slider or input field. While not interactable it
// takes no press (a touch on it goes nowhere) and no click. A press is always followed by
// its release, even if the widget stopped being interactable in between.
class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, enabled, active and on a shown canvas.
  bool acceptsPointer() const;
  // Looks greyed as a widget that is not interactable does, though it still takes presses: an
  // offer the player cannot take up now, which a press may still answer.
  bool dimmed() const { return dimmed_; }
  void setDimmed(bool dimmed) { dimmed_ = dimmed; }

  Listeners<> onPress;
  Listeners<> onRelease;

  // Called by the pointer dispatcher, in this order for one touch: down, drags, up, and
  // click when the finger is lifted over the widget. Each may run listeners that destroy
  // the widget; callers hold a handle and check it between calls.
  virtual void pointerDown(glm::vec2 screenPoint);
  virtual void pointerDrag(glm::vec2 /*screenPoint*/) {}
  virtual void pointerUp(glm::vec2 screenPoint);
  virtual void pointerClick() {}

 private:
  bool interactable_ = true;
  bool dimmed_ = false;
};
