/*
 * Decides whether a widget takes the pointer, and passes plain presses and releases to its
 * listeners.
 */
#include "platform/widgets/Selectable.h"

#include "platform/widgets/Canvas.h"

bool Selectable::acceptsPointer() const { return interactable_ && enabled() && Canvas::isShown(sceneObject()); }

void Selectable::pointerDown(glm::vec2) { onPress.invoke(); }

void Selectable::pointerUp(glm::vec2) { onRelease.invoke(); }
