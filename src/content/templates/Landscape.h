#pragma once

class World;

// The countryside a play scene flies over: three long tiles of fields, woods, ponds and a road
// with clouds drifting above them, recycled into an endless strip under the camera.
// Everything is laid out once (the rows at the tiles' first activation); the tiles then only
// move, so the landscape costs a few transforms a frame.
class Landscape {
 public:
  // Call after the player rig: the strip's start line rides with the scrolling rig (with no
  // rig it stays at the world origin).
  static void addTo(World& world);
};
