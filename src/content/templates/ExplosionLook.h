#pragma once

#include <string>

#include "platform/core/Template.h"

class SceneObject;
class Transform;
class World;

// How things blow up: an inactive object (named "Explosion" unless told otherwise) that, switched on, fires off a white
// flash, a burst of fire, dark debris thrown further, its sound and a kick of the camera. A few particles each, so that
// a screen of deaths stays cheap to draw. Everything scales with the blast's size; a big blast also throws a shock ring
// over the ground and flashes the whole view.
class ExplosionLook {
 public:
  static constexpr float kBigBlast = 2.5f;  // world units across, from which a blast is big
  struct Blast {
    float size = 1.0f;        // world units across of what explodes
    std::string soundName;    // empty: silent
    float cameraKick = 0.0f;  // degrees; 0: none
    std::string name = "Explosion";
  };

  static SceneObject& build(World& world, Transform* parent, const Blast& blast);
  // The same blast as a template that goes off as soon as a copy is made.
  static TemplateRef goingOff(const Blast& blast);

 private:
  static void dress(SceneObject& explosion, const Blast& blast);
};
