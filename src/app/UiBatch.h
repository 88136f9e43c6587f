#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct UiVertex {
  glm::vec2 position;  // pixels, y up from the bottom
  glm::vec2 uv;        // texture coordinates, v down from the image's top row
  glm::vec4 colour;    // multiplies the texture
};

// One frame's widget quads in draw order, as triangles, with the runs that share a texture
// so that they go to the GPU in as few draw calls as the order allows. Texture 0 means the
// plain white texture: a flat rectangle in its colour.
class UiBatch {
 public:
  struct Run {
    std::uint32_t texture;
    std::size_t firstVertex;
    std::size_t vertexCount;
    bool operator==(const Run&) const = default;
  };

  void clear();
  // The rectangle min..max; the texture's top row goes to the top edge (max.y). With `uFrom`
  // above 0 the texture's left part up to that fraction is left out (a text cut at the left).
  void addQuad(glm::vec2 min, glm::vec2 max, const glm::vec4& colour, std::uint32_t texture = 0, float uFrom = 0.0f);

  bool sameAs(const UiBatch& other) const;

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
};
