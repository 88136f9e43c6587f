#pragma once

#include "content/meshes/MeshBuilder.h"

// Paints a mesh of the unit cube as seen from straight above, in its vertex colours (the
// look of a face turned to the light), the highest face in front, edges smoothed by
// sampling each texel four times.
class TopView {
 public:
  static MeshImage paint(const Mesh& mesh, int size);
};
