#pragma once

#include "platform/core/Component.h"

class SceneObject;

// A screen-space overlay: the widgets below it are drawn over the 3D view, in pixels, and
// take pointer input. A disabled canvas hides and disarms everything below it. Canvases
// with a higher sort order are drawn (and hit) above those with a lower one; a canvas
// nested in another is a layer of its own.
class Canvas : public Component {
 public:
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }

  // The nearest canvas at or above the object, or null when it is on no canvas.
  static Canvas* of(const SceneObject& object);
  // Active, on a canvas, and no canvas above it disabled.
  static bool isShown(const SceneObject& object);

 private:
  int sortOrder_ = 0;
};
