#pragma once

#include "shared/BulletNumber.h"

// The plane's weapon as the pickups see it (the weapons build on the plane): the "bullet"
// pickup makes its volley one step wider.
class VolleySize {
 public:
  virtual BulletNumber volleySize() const = 0;
  virtual void setVolleySize(BulletNumber size) = 0;

 protected:
  ~VolleySize() = default;
};
