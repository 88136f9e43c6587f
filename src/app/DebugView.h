#pragma once

#include <SDL.h>

#include <string>

#include <glm/glm.hpp>

class World;

// A stand-in for the real renderer: a flat top-down picture of the world drawn with
// SDL_Renderer. The main camera's clear colour fills the screen; each object with a mesh
// renderer or a collider is its footprint on the play area (the collider's volume, else the
// object's scale; a disc for a sphere) in its first material's colour, or translucent grey
// for a bare collider; particles are dots; widgets are rectangles in their colour (texts as
// outlines, their words left out).
class DebugView {
 public:
  explicit DebugView(SDL_Renderer& renderer) : renderer_(renderer) {}

  void draw(World& world);
  // Saves what was drawn last (before it is presented) as a BMP file; false with the reason
  // in `error` if it cannot.
  bool saveScreenshot(const std::string& path, std::string& error) const;

 private:
  struct View {
    glm::vec2 centre{0.0f};      // world X-Z at the middle of the screen
    float pixelsPerUnit = 1.0f;
    glm::ivec2 screen{1, 1};
  };

  View viewOf(World& world) const;
  void drawObjects(World& world, const View& view);
  void drawWidgets(World& world);
  void setColour(const glm::vec4& colour);
  void fillDisc(glm::vec2 centre, float radius);

  SDL_Renderer& renderer_;
};
