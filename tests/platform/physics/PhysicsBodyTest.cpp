/*
 * Checks how a Rigidbody turns forces and velocity into motion. The tests set up bodies in a fresh
 * World, give them forces, and run frames exactly one fixed step long, so that each runFrame makes
 * one physics step. A force waits on the body until that step, which first changes the velocity
 * and then moves the object by the new velocity. The expected numbers depend on this order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "PhysicsTestBehaviours.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"

namespace {

constexpr float kStep = Time::kFixedDeltaTime;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what = "") {
  // The tolerance is absolute and applies to each component. Near 90, the largest speed compared
  // here, neighbouring floats are already about 0.000008 apart, so tests with larger values would
  // need a wider one.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-5f)))
      << what << ": " << actual.x << "," << actual.y << "," << actual.z << " vs " << expected.x << "," << expected.y
      << "," << expected.z;
}

TEST(PhysicsBody, ForceModesChangeVelocityAtTheNextStep) {
  // Only Force is scaled by the step time, and only VelocityChange ignores the mass. On mass 2, an
  // impulse of 10 gives a velocity of 10 / 2 = 5.
  const struct {
    ForceMode mode;
    glm::vec3 velocity;  // for 10 along X on a body of mass 2
  } cases[] = {
      {ForceMode::Force, {10 * kStep / 2, 0, 0}},
      {ForceMode::Impulse, {5, 0, 0}},
      {ForceMode::VelocityChange, {10, 0, 0}},
  };
  for (const auto& c : cases) {
    World world;
    Rigidbody& body = world.createObject("bullet").addComponent<Rigidbody>();
    body.setMass(2);
    body.addForce({10, 0, 0}, c.mode);
    expectNear(body.velocity(), {0, 0, 0}, "before the step");
    world.runFrame(kStep);
    expectNear(body.velocity(), c.velocity, "after one step");
    expectNear(body.transform().position(), c.velocity * kStep, "moved by the new velocity");
    world.runFrame(kStep);
    expectNear(body.velocity(), c.velocity, "applied once, then cleared");
  }
}

TEST(PhysicsBody, ContinuousForceFromEveryPhysicsStepKeepsAccelerating) {
  World world;
  SceneObject& bullet = world.createObject("bullet");
  Rigidbody& body = bullet.addComponent<Rigidbody>();
  bullet.addComponent<Thruster>(1500.0f);
  // The speed grows by 1500 × 0.02 = 30 in each step, which also shows that the thruster's push is
  // added once per step.
  for (int i = 0; i < 3; ++i) world.runFrame(kStep);
  expectNear(body.velocity(), {0, 0, 3 * 1500 * kStep});
  // Each step moves by the velocity just reached: 30, 60 and 90 units a second.
  expectNear(bullet.transform().position(), {0, 0, (30 + 60 + 90) * kStep});
}

TEST(PhysicsBody, RelativeForceUsesTheBodysOwnAxes) {
  World world;
  SceneObject& rig = world.createObject("rig");
  rig.transform().setEulerAngles({0, 90, 0});  // forward is world +X
  SceneObject& bullet = world.createObject("bullet", &rig.transform());
  bullet.transform().setLocalEulerAngles({90, 0, 0});  // pitched down: forward is world -Y
  Rigidbody& body = bullet.addComponent<Rigidbody>();
  body.addRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
  body.addRelativeForce({0, 2, 0}, ForceMode::VelocityChange);  // up is now world +X
  world.runFrame(kStep);
  // The first push goes along forward and gives -1 on Y, the second along up and gives 2 on X.
  // Both directions need the parent's turn combined with the body's own.
  expectNear(body.velocity(), {2, -1, 0});
}

TEST(PhysicsBody, VelocityMovesTheObjectInWorldSpaceUnderATurnedScaledParent) {
  World world;
  SceneObject& rig = world.createObject("rig");
  rig.transform().setPosition({1, 0, 1});
  rig.transform().setEulerAngles({0, 90, 0});
  rig.transform().setLocalScale({2, 2, 2});
  SceneObject& plane = world.createObject("plane", &rig.transform());
  plane.transform().setLocalPosition({0, 0, 1});  // world (3, 0, 1)
  // Taken in the parent's space, this velocity would be turned to X and doubled by the scale. In
  // world space the plane moves 5 × 0.02 = 0.1 along Z.
  plane.addComponent<Rigidbody>().setVelocity({0, 0, 5});
  world.runFrame(kStep);
  expectNear(plane.transform().position(), {3, 0, 1 + 5 * kStep});
}

TEST(PhysicsBody, KinematicAndDisabledBodiesAreNotMovedAndKeepNoForces) {
  World world;
  Rigidbody& kinematic = world.createObject("zone").addComponent<Rigidbody>();
  kinematic.setKinematic(true);
  kinematic.setVelocity({1, 0, 0});
  kinematic.addForce({100, 0, 0});
  Rigidbody& away = world.createObject("pooled").addComponent<Rigidbody>();
  away.addForce({100, 0, 0}, ForceMode::VelocityChange);
  away.sceneObject().setActive(false);
  world.runFrame(kStep);
  expectNear(kinematic.transform().position(), {0, 0, 0}, "kinematic");
  expectNear(away.transform().position(), {0, 0, 0}, "inactive");

  // Switching both bodies back on shows whether an old force was kept. The velocity set on the
  // kinematic body survives, while the forces given to either body are dropped and must not push
  // it now.
  kinematic.setKinematic(false);
  away.sceneObject().setActive(true);
  world.runFrame(kStep);
  expectNear(kinematic.velocity(), {1, 0, 0}, "force given while kinematic");
  expectNear(away.velocity(), {0, 0, 0}, "force given before it was put away");
}

TEST(PhysicsBody, MassThatIsNotPositiveAndFiniteIsRefused) {
  World world;
  Rigidbody& body = world.createObject("bullet").addComponent<Rigidbody>();
  body.setMass(3);
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
    Log::clearCapture();
    body.setMass(bad);
    EXPECT_EQ(body.mass(), 3) << bad;
    // The log is cleared for each bad value, so this asks for exactly one message per refusal. It
    // is an ASSERT because the next lines read element 0.
    ASSERT_EQ(Log::captured().size(), 1u) << bad;
    EXPECT_EQ(Log::captured()[0].level, LogLevel::Error);
    EXPECT_NE(Log::captured()[0].text.find("mass of the rigid body on 'bullet'"), std::string::npos);
  }
}

}  // namespace
