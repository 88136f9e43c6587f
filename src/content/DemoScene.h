#pragma once

class World;

// The engine demo: movers spawned from a template by a timed routine, a counter text and a
// "Burst" button (object path "Canvas/Burst") on an overlay canvas.
class DemoScene {
 public:
  static constexpr const char* kName = "EngineDemo";
  static void build(World& world);
};
