/*
 * Checks the overlap test between spheres, boxes and capsules after their objects are moved,
 * turned and scaled, and the refusal of bad sizes. Small factories describe colliders without
 * building them, so a table can hold pairs of them. The loop builds each pair in its own World,
 * takes the world-space shapes and compares them in both directions. Most pairs sit just inside or
 * just outside an edge, so a small error in scale, turn or radius changes the answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Log.h"

namespace {

using Make = std::function<Collider&(World&)>;

// The probe's own radius counts in the expected distances: a surface at 2 is touched until the
// probe's centre is 2.1 away, hence cases at 2.09 and 2.11. The lambda captures by value, which
// copies the position. A captured reference would dangle, as the arguments are temporaries that
// are gone before the lambda runs.
Make probe(const glm::vec3& at, float radius = 0.1f) {
  // The return type is spelled out because a lambda without it would return the collider by value.
  // The reference stays valid only as long as the World that owns the object.
  return [=](World& w) -> Collider& {
    SceneObject& o = w.createObject("probe");
    o.transform().setPosition(at);
    SphereCollider& s = o.addComponent<SphereCollider>();
    s.setRadius(radius);
    return s;
  };
}

// The radius grows with the largest scale by size, whatever its sign: 0.5 with scale (2, 1, -3)
// gives 1.5, and the probe's 0.1 puts the limit at 1.6. The centre is scaled, then turned: (1, 0,
// 0) becomes (2, 0, 0), and 90 degrees about Y takes it to (0, 0, -2).
Make sphere(float radius, const glm::vec3& scale, const glm::vec3& center = glm::vec3(0.0f),
            const glm::vec3& euler = glm::vec3(0.0f)) {
  return [=](World& w) -> Collider& {
    SceneObject& o = w.createObject("sphere");
    o.transform().setLocalScale(scale);
    o.transform().setEulerAngles(euler);
    SphereCollider& s = o.addComponent<SphereCollider>();
    s.setRadius(radius);
    s.setCenter(center);
    return s;
  };
}

// The size is the full edge length, so a box of size 1 scaled by 4 reaches 2 from its centre. A
// box of size 2 turned by 45 degrees reaches √2, about 1.414, with its corner. With the probe's
// 0.1 the limit is 1.514, between the cases at 1.5 and 1.53.
Make box(const glm::vec3& size, const glm::vec3& euler = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f),
         const glm::vec3& at = glm::vec3(0.0f)) {
  return [=](World& w) -> Collider& {
    SceneObject& o = w.createObject("box");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    o.transform().setLocalScale(scale);
    BoxCollider& b = o.addComponent<BoxCollider>();
    b.setSize(size);
    return b;
  };
}

// The height includes both round ends. With radius 0.5 and height 4 the tips are at ±2, but the
// inner segment ends at ±1.5. A probe at (1.95, 0.45) is therefore about 0.64 from the segment's
// end, more than 0.5 + 0.1, and misses the rounded end although a square end would touch it.
Make capsule(float radius, float height, CapsuleCollider::Axis axis, const glm::vec3& scale = glm::vec3(1.0f),
             const glm::vec3& euler = glm::vec3(0.0f), const glm::vec3& at = glm::vec3(0.0f)) {
  return [=](World& w) -> Collider& {
    SceneObject& o = w.createObject("capsule");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    o.transform().setLocalScale(scale);
    CapsuleCollider& c = o.addComponent<CapsuleCollider>();
    c.setRadius(radius);
    c.setHeight(height);
    c.setDirection(axis);
    return c;
  };
}

// Each shape against a small probe or another shape, just inside and just outside its edge.
TEST(PhysicsShape, ShapesOverlapUpToTheirScaledAndTurnedEdges) {
  using Axis = CapsuleCollider::Axis;
  // Limits for pairs without a probe follow the same way. An upright box beside one turned by 45
  // degrees meets it up to 0.5 + 0.707 = 1.207, and two cubes on edge meet up to 1.414. For the
  // capsule by the box edge, a centre at 0.63 is 0.13 × √2 = 0.184 from the edge, within its
  // radius of 0.2, while 0.65 gives 0.212.
  const struct {
    const char* what;
    Make a, b;
    bool overlaps;
  } cases[] = {
      {"sphere radius times the largest scale, in", sphere(0.5f, {2, 1, -3}), probe({1.59f, 0, 0}), true},
      {"sphere radius times the largest scale, out", sphere(0.5f, {2, 1, -3}), probe({1.61f, 0, 0}), false},
      {"sphere centre turns and scales with the object", sphere(0.2f, {2, 2, 2}, {1, 0, 0}, {0, 90, 0}),
       probe({0, 0, -2}), true},
      {"sphere centre is not left unturned", sphere(0.2f, {2, 2, 2}, {1, 0, 0}, {0, 90, 0}), probe({2, 0, 0}), false},

      {"turned box reaches with its corner", box({2, 2, 2}, {0, 45, 0}), probe({1.5f, 0, 0}), true},
      {"turned box corner, out", box({2, 2, 2}, {0, 45, 0}), probe({1.53f, 0, 0}), false},
      {"turned box leaves its old corner", box({2, 2, 2}, {0, 45, 0}), probe({1.05f, 0, 1.05f}), false},
      {"box stretched by its scale, in", box({1, 1, 1}, {}, {4, 1, 1}), probe({2.09f, 0, 0}), true},
      {"box stretched by its scale, out", box({1, 1, 1}, {}, {4, 1, 1}), probe({2.11f, 0, 0}), false},
      {"probe deep inside a box", box({10, 10, 10}), probe({1, 2, 3}), true},

      {"capsule tip along X, in", capsule(0.5f, 4, Axis::X), probe({2.09f, 0, 0}), true},
      {"capsule tip along X, out", capsule(0.5f, 4, Axis::X), probe({2.11f, 0, 0}), false},
      {"capsule side, in", capsule(0.5f, 4, Axis::X), probe({1.4f, 0.59f, 0}), true},
      {"capsule side, out", capsule(0.5f, 4, Axis::X), probe({1.4f, 0.61f, 0}), false},
      {"capsule rounded end, out", capsule(0.5f, 4, Axis::X), probe({1.95f, 0.45f, 0}), false},
      // Radius 0.5 × the larger cross scale 3 = 1.5; height 2 × 2 = 4, so the tips are at y ±2.
      {"scaled capsule tip", capsule(0.5f, 2, Axis::Y, {3, 2, 1}), probe({0, 2.09f, 0}), true},
      {"scaled capsule tip, out", capsule(0.5f, 2, Axis::Y, {3, 2, 1}), probe({0, 2.11f, 0}), false},
      {"scaled capsule side", capsule(0.5f, 2, Axis::Y, {3, 2, 1}), probe({0, 0, 1.59f}), true},
      {"scaled capsule side, out", capsule(0.5f, 2, Axis::Y, {3, 2, 1}), probe({0, 0, 1.61f}), false},
      {"capsule turned with its object", capsule(0.5f, 4, Axis::Z, {1, 1, 1}, {0, 90, 0}), probe({2.05f, 0, 0}), true},
      {"turned capsule left its old axis", capsule(0.5f, 4, Axis::Z, {1, 1, 1}, {0, 90, 0}), probe({0, 0, 2.05f}),
       false},

      {"boxes side by side, in", box({1, 1, 1}), box({1, 1, 1}, {0, 45, 0}, {1, 1, 1}, {1.19f, 0, 0}), true},
      {"boxes side by side, out", box({1, 1, 1}), box({1, 1, 1}, {0, 45, 0}, {1, 1, 1}, {1.23f, 0, 0}), false},
      // Two cubes on edge, their edges crossing at right angles: only the cross of the edges separates them.
      {"crossed edges, in", box({1, 1, 1}, {0, 0, 45}), box({1, 1, 1}, {45, 0, 0}, {1, 1, 1}, {0, 1.40f, 0}), true},
      {"crossed edges, out", box({1, 1, 1}, {0, 0, 45}), box({1, 1, 1}, {45, 0, 0}, {1, 1, 1}, {0, 1.43f, 0}), false},

      // A long capsule along Z past the box's edge at x = y = 0.5: only that edge is near it.
      {"capsule by a box edge, in", box({1, 1, 1}), capsule(0.2f, 6, Axis::Z, {1, 1, 1}, {}, {0.63f, 0.63f, 0}), true},
      {"capsule by a box edge, out", box({1, 1, 1}), capsule(0.2f, 6, Axis::Z, {1, 1, 1}, {}, {0.65f, 0.65f, 0}),
       false},
      {"thin capsule through a box, ends outside", box({1, 1, 1}, {0, 30, 0}), capsule(0.01f, 6, Axis::X), true},
      {"capsule end by a box face", box({1, 1, 1}), capsule(0.2f, 2, Axis::X, {1, 1, 1}, {}, {1.49f, 0, 0}), true},
      {"capsule end by a box face, out", box({1, 1, 1}), capsule(0.2f, 2, Axis::X, {1, 1, 1}, {}, {1.51f, 0, 0}),
       false},

      // Shapes without volume are gone, not points, lines or sheets: the shock wave rests at radius 0.
      {"sphere of radius 0 at a probe's centre", sphere(0.0f, {1, 1, 1}), probe({0, 0, 0}), false},
      {"sphere of radius 0 however scaled, in a box", sphere(0.0f, {34.8f, 34.8f, 34.8f}), box({2, 2, 2}), false},
      {"two spheres of radius 0 at one point", sphere(0.0f, {1, 1, 1}), sphere(0.0f, {1, 1, 1}), false},
      {"capsule of radius 0 through a box", capsule(0.0f, 4, Axis::X), box({1, 1, 1}), false},
      {"box flat along y through a probe", box({2, 0, 2}), probe({0, 0, 0}), false},
      {"box scaled flat, in a bigger box", box({1, 1, 1}, {}, {1, 0, 1}), box({3, 3, 3}), false},

      {"crossed capsules, in", capsule(0.25f, 4, Axis::X), capsule(0.25f, 4, Axis::Z, {1, 1, 1}, {}, {0, 0.49f, 0}),
       true},
      {"crossed capsules, out", capsule(0.25f, 4, Axis::X), capsule(0.25f, 4, Axis::Z, {1, 1, 1}, {}, {0, 0.51f, 0}),
       false},
  };
  for (const auto& c : cases) {
    // A new World for each case keeps the objects of one pair away from the next. It has to
    // outlive both colliders, which it owns.
    World world;
    const CollisionShape a = c.a(world).worldShape();
    const CollisionShape b = c.b(world).worldShape();
    EXPECT_EQ(a.overlaps(b), c.overlaps) << c.what;
    // The answer must not depend on which shape asks, also when the two are of different kinds.
    EXPECT_EQ(b.overlaps(a), c.overlaps) << c.what << " (other way round)";
    // Checked in one direction only. Shapes that touch must have touching bounds, or a search that
    // starts from bounds would lose the pair. Shapes that miss each other may still have
    // overlapping bounds, as at the capsule's rounded end.
    if (c.overlaps) {
      EXPECT_TRUE(a.bounds().overlaps(b.bounds())) << c.what << ": bounds must hold the shapes";
    }
  }
}

// A refused value leaves the old one in place, here the defaults, and logs one error for each
// call. One bad component refuses the whole box size, even though the other two are valid. Zero is
// accepted by the setter, and such a shape then simply overlaps nothing.
TEST(PhysicsShape, NegativeOrNonFiniteSizesAreRefusedWithAnError) {
  World world;
  SceneObject& o = world.createObject("pickup");
  auto& s = o.addComponent<SphereCollider>();
  auto& b = o.addComponent<BoxCollider>();
  auto& c = o.addComponent<CapsuleCollider>();
  // Drops earlier messages, so that the count of 4 covers just the four calls below.
  Log::clearCapture();
  s.setRadius(-1);
  b.setSize({1, -1, 1});
  c.setHeight(NAN);
  c.setRadius(INFINITY);
  EXPECT_EQ(s.radius(), 0.5f);
  EXPECT_EQ(b.size(), glm::vec3(1.0f));
  EXPECT_EQ(c.height(), 2.0f);
  EXPECT_EQ(c.radius(), 0.5f);
  EXPECT_EQ(Log::captured().size(), 4u);
  EXPECT_TRUE(Log::contains("radius of the collider on 'pickup' must be finite and not negative; -1 ignored"));
  s.setRadius(0);  // the shock wave's sphere rests at radius 0
  EXPECT_EQ(s.radius(), 0.0f);
}

}  // namespace
