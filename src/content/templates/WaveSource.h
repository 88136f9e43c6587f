#pragma once

#include <string>

class SceneObject;
class World;

// Where a wave mode's monsters come from: an object riding on the rig a little past the top of
// the view, so that they fly in, with the play area's edges on the rig to remove them.
class WaveSource {
 public:
  // Call after the rig is built.
  static SceneObject& build(World& world, const std::string& name);
};
