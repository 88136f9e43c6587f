/*
 * Checks how a monster plays its command list: when each command takes over, when the list
 * repeats, and what happens if it is empty, emptied midway or started by hand. The pilot helper
 * gives the monster a mode and speed that differ from the commands, and the tests read the
 * driver's fields to see which command is in force. Exact timings use timedFrames at 1/64 s a
 * frame, other tests steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/MonsterAIController.h"

namespace {

using Direction = MonsterController::MovementDirection;

class CommandPlayback : public EnemyFixture {
 protected:
  MonsterAIController& pilot(std::vector<MonsterAICommand> commands, bool loop, bool enabled = true) {
    // Created switched off so that the commands are in place before playback can start.
    MonsterAIController& m = monster<MonsterAIController>({0.0f, 0.0f, 0.0f}, 180.0f, false);
    m.commands = std::move(commands);
    m.loop = loop;
    // The authored mode and speed, used when there is no command to replace them.
    m.direction = Direction::Back;
    m.movementSpeed = 50.0f;
    m.setEnabled(enabled);
    return m;
  }
};

TEST_F(CommandPlayback, EachCommandSetsTheDriverAndHoldsForItsDuration) {
  MonsterAIController& m = pilot(
      {{Direction::Left, 300.0f, 40.0f, 0.125f, 0.2f}, {Direction::RotateRight, 200.0f, 10.0f, 0.125f, 0.05f}}, false);
  timedFrames(1);
  EXPECT_EQ(m.direction, Direction::Left);
  EXPECT_EQ(m.movementSpeed, 300.0f);
  EXPECT_EQ(m.horizontalSpeed, 40.0f);
  EXPECT_EQ(m.rotateSpeed, 0.2f);
  // 0.125 s is 8 frames. The first command was applied in frame 1, so it still holds in frame 8
  // and gives way in frame 9.
  timedFrames(7);
  EXPECT_EQ(m.direction, Direction::Left);
  timedFrames(1);  // 0.125 s in
  EXPECT_EQ(m.direction, Direction::RotateRight);
  EXPECT_EQ(m.movementSpeed, 200.0f);
  EXPECT_EQ(m.rotateSpeed, 0.05f);
  steps(30);  // played once: the last command's values stay
  EXPECT_EQ(m.direction, Direction::RotateRight);
  // 200 * 0.02 = 4 units a second. The length is compared because the turning mode keeps changing
  // the direction.
  EXPECT_NEAR(glm::length(m._rb->velocity()), 4.0f, 1e-3f);
}

TEST_F(CommandPlayback, ASingleCommandIsReappliedEveryDurationOnlyWhenLooping) {
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    MonsterAIController& m = pilot({{Direction::Straight, 300.0f, 100.0f, 0.25f, 0.08f}}, loop);
    timedFrames(1);
    // Overwritten by hand as a marker: the field goes back to Straight only if the command is
    // applied again.
    m.direction = Direction::Left;
    timedFrames(15);
    EXPECT_EQ(m.direction, Direction::Left);
    // 0.25 s is 16 frames, so the second round begins in frame 17.
    timedFrames(1);  // 0.25 s after the start
    EXPECT_EQ(m.direction, loop ? Direction::Straight : Direction::Left);
    world.destroy(m.sceneObject());
  }
}

TEST_F(CommandPlayback, ZeroDurationCommandsApplyOnePerFrame) {
  MonsterAIController& m = pilot({{Direction::Left, 100.0f, 1.0f, 0.0f, 0.08f},
                                  {Direction::Right, 200.0f, 1.0f, 0.0f, 0.08f},
                                  {Direction::Back, 300.0f, 1.0f, 5.0f, 0.08f}},
                                 false);
  // Back appears twice because its 5 s hold outlasts the test.
  const Direction expected[] = {Direction::Left, Direction::Right, Direction::Back, Direction::Back};
  for (const Direction d : expected) {
    steps(1);
    EXPECT_EQ(m.direction, d);
  }
}

TEST_F(CommandPlayback, WithoutCommandsTheMonsterFliesItsAuthoredMode) {
  MonsterAIController& m = pilot({}, true);
  m.ManuelActivate();
  steps(20);
  EXPECT_EQ(m.direction, Direction::Back);
  EXPECT_NEAR(m._rb->velocity().z, 1.0f, 1e-4f);  // backwards from a −Z heading: toward +Z
}

TEST_F(CommandPlayback, ManualStartPlaysTheListBeforeTheFirstActivation) {
  MonsterAIController& m = pilot({{Direction::RotateLeft, 300.0f, 1.0f, 1.0f, 0.08f}}, true, false);
  m.ManuelActivate();
  // No step has run since the call, so the first command is applied within it.
  EXPECT_EQ(m.direction, Direction::RotateLeft);
  EXPECT_EQ(m.movementSpeed, 300.0f);
}

TEST_F(CommandPlayback, PlaybackEndsWhenItsListIsEmptiedWhileLooping) {
  MonsterAIController& m = pilot({{Direction::Left, 300.0f, 1.0f, 0.1f, 0.08f}}, true);
  steps(1);
  m.commands.clear();
  // The command's 0.1 s is over after 5 steps, so playback comes back to the emptied list well
  // within these 20.
  steps(20);  // past the wait: nothing left to play, and nothing read out of range
  EXPECT_EQ(m.direction, Direction::Left);
}

}  // namespace
