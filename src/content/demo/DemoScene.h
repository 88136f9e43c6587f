#pragma once

class World;

// The engine demo, seen from a camera above the play area: movers spawned from a template by a
// timed routine ride rigid bodies up the screen through a trigger gate, shrinking by tween;
// a counter text and a "Burst" button (object path "Canvas/Burst") on an overlay canvas.
class DemoScene {
 public:
  static constexpr const char* kName = "EngineDemo";
  static void build(World& world);
};
