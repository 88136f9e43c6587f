#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class SceneObject;

// Slides the camera sideways with the plane, in proportion and without smoothing, at every
// physics step of a run; its height and depth stay fixed. Outside a run it stays where it is.
class CameraFollow : public Behaviour {
 public:
  Handle<SceneObject> player;
  float offsetX = -80.0f;  // subtracted from the plane's x
  float offsetY = 15.0f;   // the camera's local height
  float offsetZ = 2.0f;    // the camera's local depth
  float playercam = 0.0f;  // span of the plane's x per unit of ratio; must not be 0
  float cam = 0.0f;        // the camera's local x at a ratio of 1
  float _percent = 0.0f;   // the ratio of the last physics step

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  bool reportedMissingPlane_ = false;
};
