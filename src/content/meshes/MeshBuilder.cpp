/*
 * Appends simple solids to one growing mesh. The flat-faced shapes all come down to triangle and
 * quad, which give each face its own corners and a single normal; box and mirroredSlab get there
 * through slab. The dome instead shares its corners between faces. Shapes can be added in any
 * order, and build then moves the finished mesh out, which ends the builder's use.
 */
#include "content/meshes/MeshBuilder.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace {

glm::vec3 faceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  // The cross product is as long as twice the triangle's area; a face with practically no area
  // gets an upward normal instead of a division by zero.
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  return length > 1e-8f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// The mean of the corners, not the centre of the area. An empty outline would divide by zero, so
// slab checks the count first.
glm::vec2 centreOf(const std::vector<glm::vec2>& outline) {
  glm::vec2 sum(0.0f);
  for (const glm::vec2& p : outline) sum += p;
  return sum / static_cast<float>(outline.size());
}

}  // namespace

std::uint16_t MeshBuilder::corner(glm::vec3 position, glm::vec3 normal, glm::vec3 color) {
  // The mesh stops at 65535 vertices, so the highest index handed out is 65534 and the cast below
  // cannot wrap.
  if (mesh_.vertices.size() >= 0xFFFF) throw std::length_error("a procedural mesh outgrew 16-bit indices");
  mesh_.vertices.push_back({position, normal, color});
  return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 color) {
  const glm::vec3 n = faceNormal(a, b, c);
  for (const glm::vec3& p : {a, b, c}) mesh_.indices.push_back(corner(p, n, color));
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 color) {
  // The normal comes from the first three corners alone, so they must not coincide and d should
  // lie in their plane.
  const glm::vec3 n = faceNormal(a, b, c);
  const std::uint16_t ia = corner(a, n, color);
  const std::uint16_t ib = corner(b, n, color);
  const std::uint16_t ic = corner(c, n, color);
  const std::uint16_t id = corner(d, n, color);
  mesh_.indices.insert(mesh_.indices.end(), {ia, ib, ic, ia, ic, id});
}

void MeshBuilder::box(glm::vec3 centre, glm::vec3 h, glm::vec3 color) {
  const std::vector<glm::vec2> outline{{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}};
  const glm::vec3 offset = centre;
  // The slab is built around the origin and then moved; starting at this index leaves the parts
  // added earlier where they are.
  const std::size_t first = mesh_.vertices.size();
  slab(outline, -h.y, h.y, color);
  for (std::size_t i = first; i < mesh_.vertices.size(); ++i) mesh_.vertices[i].position += offset;
}

void MeshBuilder::slab(const std::vector<glm::vec2>& outline, float bottom, float top, glm::vec3 color, float bevel) {
  if (outline.size() < 3) throw std::invalid_argument("a slab needs at least three outline points");
  const glm::vec2 centre = centreOf(outline);
  const auto low = [&](std::size_t i) { return glm::vec3(outline[i].x, bottom, outline[i].y); };
  const auto high = [&](std::size_t i) {
    // A bevel of 0.3 moves each top corner 30 percent of the way to the centre: one 0.5 away ends
    // up 0.35 away.
    const glm::vec2 p = glm::mix(outline[i], centre, bevel);
    return glm::vec3(p.x, top, p.y);
  };
  const std::size_t n = outline.size();
  // Fans out from corner 0, so five points give three triangles. The bottom takes its corners in
  // the opposite order to face the other way, and the darker bottom and walls set the top off.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    triangle(high(0), high(i), high(i + 1), color);
    triangle(low(0), low(i + 1), low(i), color * 0.8f);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    quad(low(i), low(j), high(j), high(i), color * 0.9f);
  }
}

void MeshBuilder::mirroredSlab(const std::vector<glm::vec2>& outline, float bottom, float top, glm::vec3 color,
                               float bevel) {
  slab(outline, bottom, top, color, bevel);
  // Negating X alone would reverse the direction of the outline and flip the normals; taking the
  // points backwards cancels that.
  std::vector<glm::vec2> mirrored(outline.rbegin(), outline.rend());
  for (glm::vec2& p : mirrored) p.x = -p.x;
  slab(mirrored, bottom, top, color, bevel);
}

void MeshBuilder::sphere(glm::vec3 centre, float radius, int rings, int segments, glm::vec3 color, float squash) {
  const auto point = [&](int ring, int segment) {
    // Ring 0 is the pole at +Y and the last ring the pole at -Y.
    const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    const float phi = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
    return centre + radius * glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta) * squash,
                                       std::sin(theta) * std::sin(phi));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 a = point(r, s);
      const glm::vec3 b = point(r, s + 1);
      const glm::vec3 c = point(r + 1, s + 1);
      const glm::vec3 d = point(r + 1, s);
      // At a pole two corners of the quad coincide, so these bands use one triangle for each
      // segment, leaving out the doubled corner.
      if (r == 0) {
        triangle(a, c, d, color);
      } else if (r == rings - 1) {
        triangle(a, b, d, color);
      } else {
        quad(a, b, c, d, color);
      }
    }
  }
}

void MeshBuilder::frustum(glm::vec3 base, float z1, float r0, float r1, int sides, glm::vec3 color, bool capped) {
  const auto ring = [&](float z, float r, int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    return glm::vec3(base.x + r * std::cos(a), base.y + r * std::sin(a), z);
  };
  for (int i = 0; i < sides; ++i) {
    const glm::vec3 a = ring(base.z, r0, i);
    const glm::vec3 b = ring(base.z, r0, i + 1);
    const glm::vec3 c = ring(z1, r1, i + 1);
    const glm::vec3 d = ring(z1, r1, i);
    // With no end radius c and d are the same point, the tip, so the side is a triangle and there
    // is no end disc to close.
    if (r1 <= 0.0f) {
      triangle(a, b, d, color);
    } else {
      quad(a, b, c, d, color);
    }
    if (!capped) continue;
    triangle(glm::vec3(base.x, base.y, base.z), b, a, color * 0.8f);
    if (r1 > 0.0f) triangle(glm::vec3(base.x, base.y, z1), d, c, color * 0.8f);
  }
}

// A rim of 24 points makes 25 corners and 24 triangles.
void MeshBuilder::dome(glm::vec3 peak, glm::vec3 peakColor, const std::vector<RimPoint>& rim) {
  if (rim.size() < 3) throw std::invalid_argument("a dome needs at least three rim points");
  const glm::vec3 up{0.0f, 1.0f, 0.0f};  // seen from above, lit as one surface
  const std::uint16_t top = corner(peak, up, peakColor);
  const std::uint16_t first = corner({rim[0].at.x, 0.0f, rim[0].at.y}, up, rim[0].color);
  std::uint16_t previous = first;
  for (std::size_t i = 1; i <= rim.size(); ++i) {
    // The last pass returns to the first rim corner, which closes the ring without a duplicate.
    const std::uint16_t next = i == rim.size() ? first : corner({rim[i].at.x, 0.0f, rim[i].at.y}, up, rim[i].color);
    mesh_.indices.insert(mesh_.indices.end(), {top, previous, next});
    previous = next;
  }
}

Mesh MeshBuilder::build() && { return std::move(mesh_); }
