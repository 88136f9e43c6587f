#pragma once

#include <string>

#include <glm/glm.hpp>

// A surface look, held by value in a renderer's material list: swapping one in (a shield look)
// copies it, and the remembered original stays as it was.
struct Material {
  std::string name;
  glm::vec4 color{1.0f};  // RGBA, 0..1

  bool operator==(const Material&) const = default;
};
