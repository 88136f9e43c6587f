#pragma once

class SceneObject;
class World;

// The scene's "Main Camera", above the play area looking straight down (screen up = +Z).
class TopDownCamera {
 public:
  static SceneObject& create(World& world);
};
