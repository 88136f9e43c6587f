/*
 * Checks the flight model of a monster: the velocity and angles each direction mode gives, how
 * they ease, and that a switched-off monster is left alone. Tests take a flyer heading toward -Z,
 * run fixed steps of 0.02 s and read the body's velocity and currentAngle. Each step moves an
 * angle by 8 percent of its gap to the target, which is where most of the expected numbers come
 * from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "enemies/MonsterController.h"

namespace {

using Direction = MonsterController::MovementDirection;

class MonsterMovement : public EnemyFixture {
 protected:
  // A monster heading toward world −Z, as stage monsters face the plane, at speed 600 (12 units
  // a second) with a sideways factor of 100 (2 units a second).
  MonsterController& flyer(Direction direction) {
    MonsterController& m = monster<MonsterController>({0.0f, 0.0f, 0.0f}, 180.0f);
    m.direction = direction;
    m.movementSpeed = 600.0f;
    m.horizontalSpeed = 100.0f;
    return m;
  }
  static float roll(const MonsterController& m) { return m.currentAngle.z; }
};

TEST_F(MonsterMovement, EachModeSetsItsVelocityAndEasesTowardItsTargetAngles) {
  const struct {
    Direction direction;
    glm::vec3 velocity;  // after the first step, the monster still level
    float headingAfter, rollAfter;
  } cases[] = {
      {Direction::Straight, {0.0f, 0.0f, -12.0f}, 180.0f, 0.0f},
      {Direction::Back, {0.0f, 0.0f, 12.0f}, 180.0f, 0.0f},
      {Direction::Left, {2.0f, 0.0f, -12.0f}, 180.0f, 4.0f},  // its left is world +X
      {Direction::Right, {-2.0f, 0.0f, -12.0f}, 180.0f, -4.0f},
      {Direction::RotateLeft, {0.0f, 0.0f, -12.0f}, 180.0f - 7.2f, 4.0f},
      {Direction::RotateRight, {0.0f, 0.0f, -12.0f}, 180.0f + 7.2f, -4.0f},
      {static_cast<Direction>(9), {0.0f, 0.0f, -12.0f}, 180.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    MonsterController& m = flyer(c.direction);
    steps(1);
    const glm::vec3 v = m._rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
    EXPECT_NEAR(m.currentAngle.y, c.headingAfter, 1e-3f);
    EXPECT_NEAR(roll(m), c.rollAfter, 1e-3f);
    // The angles kept in currentAngle must also reach the transform.
    EXPECT_NEAR(m.transform().localRotation().w, Transform::QuaternionFromEuler(m.currentAngle).w, 1e-5f);
    world.destroy(m.sceneObject());
  }
}

TEST_F(MonsterMovement, SidewaysSpeedShrinksWithTheBankAndNeverBuildsUp) {
  MonsterController& m = flyer(Direction::Left);
  steps(100);  // banked to nearly 50 degrees
  // The gap left after 100 steps is 50 * 0.92^100, about 0.012 degrees, inside the tolerance.
  EXPECT_NEAR(roll(m), 50.0f, 0.02f);
  const glm::vec3 v = m._rb->velocity();
  // At 50 degrees this is about 1.29 units a second. If the sideways part were added anew each
  // step, it would have grown far beyond 2.
  EXPECT_NEAR(v.x, 2.0f * std::cos(glm::radians(roll(m))), 1e-3f);
  EXPECT_NEAR(v.z, -12.0f, 1e-3f);
}

TEST_F(MonsterMovement, LeavingASideModeEasesTheBankBackEightPercentOfTheGapPerStep) {
  MonsterController& m = flyer(Direction::Left);
  // Leaves the bank at about 49.9 degrees, so the first step in Straight brings it to about 45.9.
  steps(80);
  m.direction = Direction::Straight;
  float before = roll(m);
  for (int i = 0; i < 5; ++i) {
    steps(1);
    EXPECT_NEAR(roll(m), before * 0.92f, 1e-3f);
    before = roll(m);
  }
  m.direction = Direction::Back;
  steps(200);
  EXPECT_NEAR(roll(m), 0.0f, 1e-3f);
  EXPECT_NEAR(m._rb->velocity().z, 12.0f, 1e-3f);
}

TEST_F(MonsterMovement, TurningModesFlyACircleWithoutEverPitching) {
  MonsterController& m = flyer(Direction::RotateRight);
  // Set before the first step, since that is when the monster takes its starting angles from the
  // transform.
  m.transform().setLocalEulerAngles({10.0f, 180.0f, 0.0f});
  steps(1);  // first activation reads the pitch
  const glm::vec3 start = m.transform().position();
  // 7.2 degrees a step: a full turn in 50 steps, back over the start (lower, for its pitch).
  steps(50);
  // The heading keeps counting past 360 instead of wrapping: 187.2 after the first step, plus 50 *
  // 7.2.
  EXPECT_NEAR(m.currentAngle.y, 187.2f + 360.0f, 1e-2f);
  EXPECT_NEAR(m.currentAngle.x, 10.0f, 1e-4f);
  const glm::vec3 end = m.transform().position();
  // Only x and z are compared, because the pitched flight also changes the height.
  EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(start.x, start.z)), 0.05f);
}

TEST_F(MonsterMovement, ASwitchedOffMonsterKeepsItsRotationAndVelocity) {
  MonsterController& m = monster<MonsterController>({0.0f, 0.0f, 0.0f}, 180.0f, false);
  m.direction = Direction::RotateLeft;
  m.movementSpeed = 600.0f;
  m.transform().setLocalEulerAngles({0.0f, 180.0f, 20.0f});
  // Fetched from the object and not through _rb, which is filled in by an activation this monster
  // has not had.
  m.getComponent<Rigidbody>()->setVelocity({1.0f, 0.0f, 0.0f});
  steps(10);
  // An active monster in this mode would have turned and changed its bank within ten steps.
  EXPECT_NEAR(m.transform().localEulerAngles().z, 20.0f, 1e-3f);
  EXPECT_EQ(m.getComponent<Rigidbody>()->velocity(), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace
