#pragma once

class SceneObject;
class World;

// The edges of a scene whose monsters come from ahead of the plane all the way: "BottomEdge",
// "LeftEdge" and "RightEdge" under the rig, just past the bottom of the screen and either side
// of any phone's view, removing what leaves the play area. Zones, these and any other, meet
// neither each other nor shots and pickups.
class PlayAreaEdges {
 public:
  // Wide enough for a moving set that starts well out of the view (five steps of up to 5):
  // what misses the side edges is removed at the bottom.
  static constexpr float kWideBottom = 80.0f;

  static void addTo(World& world, SceneObject& rig, float bottomWidth = kWideBottom);
};
