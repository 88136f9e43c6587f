/*
 * Checks rotation order, Euler read-back, parenting and local axes of Transform, using results
 * that can be worked out by hand. Vectors go through expectNear(), since quaternion products leave
 * small rounding errors. The parenting tests place objects in a World and compare local with world
 * values after the hierarchy changes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/World.h"

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  // Compares per component, so a miss on one axis cannot be hidden by the others.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, EulerAnglesApplyRollThenPitchThenHeading) {
  // Heading 90 turns forward to the right; pitch 90 turns it down; roll 90 turns right to up.
  expectNear(Transform::QuaternionFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  expectNear(Transform::QuaternionFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  expectNear(Transform::QuaternionFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
  // Combined: roll is applied first, heading last.
  const glm::quat q = Transform::QuaternionFromEuler({30, 40, 50});
  // The rightmost factor acts on the vector first: roll about Z, then pitch about X, then heading
  // about Y.
  const glm::quat manual = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));
  expectNear(q * glm::vec3(1, 2, 3), manual * glm::vec3(1, 2, 3));
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  const struct {
    glm::vec3 in, out;
  } cases[] = {
      {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-10, 370, -30}, {350, 10, 330}},
      {{0, 0, 0}, {0, 0, 0}},     {{45, 180, 0}, {45, 180, 0}},
  };
  // Angles outside the range come back wrapped, such as 370 as 10 and -30 as 330. The tolerance is
  // in degrees here, hence wider than the default.
  for (const auto& c : cases)
    expectNear(Transform::EulerFromQuaternion(Transform::QuaternionFromEuler(c.in)), c.out, 1e-2f);
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
  World world;
  auto& parent = world.createObject("rig");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  auto& keepsWorld = world.createObject("a");
  keepsWorld.transform().setPosition({1, 2, 3});
  keepsWorld.transform().setParent(&parent.transform(), true);
  expectNear(keepsWorld.transform().position(), {1, 2, 3});

  auto& keepsLocal = world.createObject("b");
  keepsLocal.transform().setPosition({0, 0, 1});
  keepsLocal.transform().setParent(&parent.transform(), false);
  expectNear(keepsLocal.transform().localPosition(), {0, 0, 1});
  // The parent's heading of 90 turns the local offset (0, 0, 1) into (1, 0, 0), and its position
  // adds 10 on X.
  expectNear(keepsLocal.transform().position(), {11, 0, 0});
}

TEST(Transform, MovingAParentMovesItsChildren) {
  World world;
  auto& parent = world.createObject("rig");
  auto& child = world.createObject("plane", &parent.transform());
  child.transform().setLocalPosition({0, 0, 2});
  parent.transform().translate({0, 0, 5}, Space::World);
  parent.transform().setLocalScale({2, 2, 2});
  // The parent stands at Z = 5 and doubles the local offset of 2, giving 5 + 4 = 9.
  expectNear(child.transform().position(), {0, 0, 9});
  expectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST(Transform, RotatingAboutItsOwnUpAxisIsLocal) {
  World world;
  auto& o = world.createObject("o");
  o.transform().setEulerAngles({0, 0, 90});  // rolled: its own up now points along -X
  // The turn is about the object's own up, world -X, so up stays put while forward swings from +Z
  // to +Y. A turn about world Y would move both results.
  o.transform().rotate(glm::vec3(0, 1, 0), 90.0f, Space::Self);
  expectNear(o.transform().up(), {-1, 0, 0});
  expectNear(o.transform().forward(), {0, 1, 0});
}

}  // namespace
