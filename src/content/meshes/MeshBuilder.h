#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// One corner of a flat-shaded face: every face has its own corners, so each face reads as
// one facet under the light (the low-poly look) and carries its own colour.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 color;  // multiplied by the material colour when drawn
};

// A point of a rim on the X-Z plane (x, z) with the colour it shades towards.
struct RimPoint {
  glm::vec2 at;
  glm::vec3 color;
};

// A mesh as seen from straight above, for shapes drawn by the thousand: one textured square
// costs a software renderer two triangles where the mesh costs a dozen or more. `size` x `size`
// RGBA texels with premultiplied alpha, row 0 at z = -0.5, column 0 at x = -0.5.
struct MeshImage {
  int size = 0;
  std::vector<std::uint8_t> rgba;
};

// A soft round spot on the X-Z plane, drawn instead of the mesh: a shadow darkens what lies below.
enum class SoftSpot : std::uint8_t { None, Shadow };

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
  MeshImage fromAbove;                 // when set, drawn as this image on the X-Z plane
  SoftSpot softSpot = SoftSpot::None;
};

// Puts low-poly meshes together from simple solids, in the object's own axes
// (X right, Y up, Z forward). Winding does not matter: meshes are drawn two-sided.
class MeshBuilder {
 public:
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color);
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color);
  void box(glm::vec3 centre, glm::vec3 halfSize, glm::vec3 color);
  // A flat piece cut from a convex outline on the X-Z plane (given in order around it), from
  // height `bottom` to `top`, its top face shrunk towards the centre by `bevel` (0 = upright
  // walls): wings, hulls and fins that read clearly from above.
  void slab(const std::vector<glm::vec2>& outline, float bottom, float top, glm::vec3 color, float bevel = 0.0f);
  // Like slab, mirrored across X = 0 as well (a pair of wings from one outline).
  void mirroredSlab(const std::vector<glm::vec2>& outline, float bottom, float top, glm::vec3 color,
                    float bevel = 0.0f);
  // A faceted ball: `rings` bands from pole to pole (Y), `segments` around; `squash` scales Y.
  void sphere(glm::vec3 centre, float radius, int rings, int segments, glm::vec3 color, float squash = 1.0f);
  // A cone or tube along Z from base.z (radius r0) to z1 (radius r1), `sides` around; its end
  // discs are left out when `capped` is false (ends hidden inside the next part).
  void frustum(glm::vec3 base, float z1, float r0, float r1, int sides, glm::vec3 color, bool capped = true);

  // A low dome: every rim point, at height 0, joined to one peak, the corners shared so that
  // the colour runs smoothly from the peak to the rim and the whole reads as one glowing
  // shape from above. Each rim edge must face the peak (a star-shaped outline). Cheap: a
  // dozen or so corners, for things drawn by the thousand.
  void dome(glm::vec3 peak, glm::vec3 peakColor, const std::vector<RimPoint>& rim);

  Mesh build() &&;

 private:
  std::uint16_t corner(glm::vec3 position, glm::vec3 normal, glm::vec3 color);
  Mesh mesh_;
};
