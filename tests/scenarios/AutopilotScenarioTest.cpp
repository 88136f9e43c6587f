#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "FreshFolder.h"
#include "ProgramRun.h"
#include "autopilot/Autopilot.h"
#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/StateReport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kChallengeStage = 2;
constexpr std::uint64_t kLongestRun = 200 * 60;  // frames: the boss falls about two minutes in
constexpr std::uint64_t kAfterTheEnd = 30;       // frames run on the end panel

// The game as the front ends start it, straight into the challenge stage.
struct GameRun {
  GameRun(const std::filesystem::path& dataDir, std::uint64_t seed) {
    JoyStick::xmag = JoyStick::zmag = 0.0f;  // shared axes: nothing left over from another run
    world.seed(seed);
    world.dataFolder().setPath(dataDir.string());
    Game::install(world, report);
    Game::start(world, kChallengeStage);
  }
  ~GameRun() { JoyStick::xmag = JoyStick::zmag = 0.0f; }

  // What the run came to: its counters, the plane, the boss, the game state and the save record.
  nlohmann::json outcome() {
    const nlohmann::json all = report.build(world);
    return {{"run", all["run"]}, {"player", all["player"]}, {"boss", all["boss"]}, {"game", all["game"]}};
  }

  World world;
  StateReport report;
};

// Feeds the touches one frame showed as the events that make a frame show them.
void feed(Input& input, const std::vector<Touch>& touches) {
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began: input.fingerDown(touch.fingerId, touch.position.x, touch.position.y); break;
      case TouchPhase::Moved: input.fingerMove(touch.fingerId, touch.position.x, touch.position.y); break;
      case TouchPhase::Ended: input.fingerUp(touch.fingerId, touch.position.x, touch.position.y); break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled: break;
    }
  }
}

bool settled() {
  const GameManager* game = GameManager::_instance.get();
  return game && (game->gameState == GameState::LevelClear || game->gameState == GameState::LevelFail);
}

// The autopilot beats the boss with the starting plane, and it does so through the touch
// screen alone: the touches its run showed, fed to a game without an autopilot, fly the
// same run to the same end.
TEST(AutopilotScenario, BeatsTheChallengeStageThroughTouchesThatFlyTheSameRunWithoutIt) {
  const std::filesystem::path folder = freshFolder();
  constexpr std::uint64_t kSeed = 1;
  std::vector<std::vector<Touch>> touches;
  nlohmann::json flown;
  {
    GameRun run(folder / "pilot", kSeed);
    Handle<Autopilot> pilot = Autopilot::addTo(run.world);
    pilot->restartAfterRun = false;
    std::uint64_t endsAt = kLongestRun;
    for (std::uint64_t frame = 1; frame <= endsAt; ++frame) {
      run.world.runFrame(kFrame);
      touches.push_back(run.world.input().touches());
      if (settled() && endsAt == kLongestRun) endsAt = frame + kAfterTheEnd;
    }
    ASSERT_EQ(pilot->flights().size(), 1u);
    const FlightRecord& flight = pilot->flights().front();
    EXPECT_EQ(flight.outcome, GameState::LevelClear);
    EXPECT_EQ(flight.sceneIndex, kChallengeStage);
    EXPECT_GT(flight.health, 0);
    EXPECT_GT(flight.kills, 5);
    EXPECT_GT(flight.seconds(), 60.0);
    flown = run.outcome();
  }
  EXPECT_EQ(flown["game"]["gameState"], "LevelClear");
  EXPECT_EQ(flown["run"]["objectivesAmount"], 0);

  GameRun replayed(folder / "touches", kSeed);
  for (const std::vector<Touch>& frame : touches) {
    feed(replayed.world.input(), frame);
    replayed.world.runFrame(kFrame);
  }
  EXPECT_EQ(replayed.outcome(), flown);
}

}  // namespace
