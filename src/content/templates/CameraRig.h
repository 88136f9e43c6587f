#pragma once

class SceneObject;

// The camera of a play scene made to follow the plane sideways and to shake on hits.
class CameraRig {
 public:
  // Call while the scene is being built: the shake takes its rest rotation when it wakes.
  static void addTo(SceneObject& camera, SceneObject& plane);
};
