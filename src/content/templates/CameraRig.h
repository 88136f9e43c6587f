#pragma once

class SceneObject;

// The camera of a play scene made to follow the plane sideways, to shake on hits and to flash for big blasts.
class CameraRig {
 public:
  // Call while the scene is being built: the shake takes its rest rotation when it wakes.
  static void addTo(SceneObject& camera, SceneObject& plane);
};
