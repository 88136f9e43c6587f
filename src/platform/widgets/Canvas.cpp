/*
 * Both searches climb from the object through its parents. of() stops at the first canvas, while
 * isShown() goes on to the root, since one disabled canvas higher up is enough to hide everything.
 */
#include "platform/widgets/Canvas.h"

#include "platform/core/SceneObject.h"

Canvas* Canvas::of(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (Canvas* canvas = t->sceneObject().getComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

bool Canvas::isShown(const SceneObject& object) {
  if (!object.activeInHierarchy()) return false;
  bool onCanvas = false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Canvas* canvas = t->sceneObject().getComponent<Canvas>()) {
      if (!canvas->enabled()) return false;
      onCanvas = true;
    }
  }
  return onCanvas;
}
