#pragma once

class SceneObject;
class World;

// The edges of a scene whose monsters come from ahead of the plane all the way: "BottomEdge",
// "LeftEdge" and "RightEdge" under the rig, just past the bottom of the screen and either side
// of any phone's view, removing what leaves the play area. The bottom one reaches far to the
// sides, as a moving set can start well out of the view (five steps of up to 5): what misses
// the side edges is removed there.
class PlayAreaEdges {
 public:
  static void addTo(World& world, SceneObject& rig);
};
