#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <stdexcept>
#include <string>

#include "audio/AudioManager.h"
#include "audio/BossAudioLoop.h"
#include "content/stage/StageFile.h"
#include "controls/JoyStick.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "enemies/MonsterAIController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "GameScenario.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "player/Player.h"
#include "save/SaveManager.h"
#include "scenery/Scrolling.h"
#include "weapons/Bullet.h"
#include "weapons/Weapon.h"

namespace {

constexpr std::uint64_t kWholeStage = 90 * 60;  // frames: the scrolling stops about 76 s in

// The challenge stage entered from the start menu, the plane left in the middle of the path.
class ChallengeStageScenario : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    ASSERT_NO_FATAL_FAILURE(enterChallengeStage());
    ASSERT_EQ(game().gameState, GameState::InGame);
  }

  // Runs frames until `done` holds or frame `last`; whether it held.
  bool runUntil(const std::function<bool()>& done, std::uint64_t last) {
    while (!done() && frame < last) runTo(frame + 1);
    return done();
  }

  SceneObject& object(const std::string& path) {
    SceneObject* found = world.find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  GameManager& game() { return GameManager::_instance.required("the game manager"); }
  LevelManager& level() { return LevelManager::_instance.required("the level manager"); }
  Player& plane() { return *object("Rig/Player").getComponent<Player>(); }
  float wallZ() { return object("Rig/WallTrigger").transform().position().z; }
  bool playing(const std::string& sound) {
    for (const Sound& s : AudioManager::_instance.required("the audio manager").sounds) {
      if (s.name == sound) return s.source->isPlaying();
    }
    throw std::runtime_error("no sound " + sound);
  }
  // Monster bullets out in flight.
  int monsterBullets() {
    int count = 0;
    for (const SceneObject* bullet : world.findAllWithTag("Untagged")) {
      const Bullet* flight = bullet->getComponent<Bullet>();
      count += flight && flight->_enemyTag == EnemeyTag::Player;
    }
    return count;
  }
};

TEST_F(ChallengeStageScenario, MonstersWakeAtTheWallFireAndThePlaneShootsOneDown) {
  // Drone2 waits in the middle of the path, just behind Drone1 and Drone3 either side of it.
  Handle<MonsterAIController> drone = object("Stage/Drone2").getComponent<MonsterAIController>();
  const Monster& flank = *object("Stage/Drone1").getComponent<Monster>();
  const Weapon& gun = *object("Stage/Drone2/Gun").getComponent<Weapon>();
  const glm::vec3 waitingAt = drone->transform().position();
  EXPECT_FALSE(drone->enabled());
  EXPECT_FALSE(gun.enabled());

  ASSERT_TRUE(runUntil([&] { return flank.enabled(); }, 20 * 60)) << "the wall never woke the first drones";
  EXPECT_FALSE(drone->enabled());
  runTo(frame + 10);
  EXPECT_FALSE(drone->enabled());
  EXPECT_EQ(drone->transform().position(), waitingAt);    // asleep: it neither moves
  EXPECT_EQ(Log::count("Drone2 name and damage 1"), 0u);  // nor stops the plane's bullets

  ASSERT_TRUE(runUntil([&] { return drone->enabled(); }, frame + 60));
  EXPECT_NEAR(wallZ(), waitingAt.z - 0.5f - 1.3f * 0.4f, 0.3f);  // the wall's front met its body
  EXPECT_TRUE(gun.enabled());
  EXPECT_FALSE(object("Stage/Saucer4").getComponent<Monster>()->enabled());  // further on
  EXPECT_EQ(monsterBullets(), 0);
  runTo(frame + 62);  // the first drones' first volleys, a second after they woke
  EXPECT_GE(monsterBullets(), 2);

  ASSERT_TRUE(runUntil([&] { return !drone; }, frame + 10 * 60)) << "the plane never shot the drone down";
  EXPECT_EQ(Log::count("Drone2 name and damage 1"), 3u);
  EXPECT_GE(level().monsterKilled, 1);
  EXPECT_GE(level().totalScore, 10);
  EXPECT_EQ(object("HUD/Score").getComponent<Text>()->text(), std::to_string(level().totalScore));
  EXPECT_EQ(level().objectivesAmount, 3);  // monsters are no objectives: only the boss and its hands
  EXPECT_EQ(game().gameState, GameState::InGame);
}

TEST_F(ChallengeStageScenario, PlaneThatNeverDodgesDiesToMonstersAndTheRunEndsInDefeat) {
  ASSERT_TRUE(runUntil([&] { return game().gameState != GameState::InGame; }, kWholeStage));
  EXPECT_EQ(game().gameState, GameState::LevelFail);
  EXPECT_TRUE(Log::contains("Player Destroyed"));
  const auto hitsOnThePlane = std::count_if(Log::captured().begin(), Log::captured().end(), [](const LogLine& line) {
    return line.text.starts_with("Player name and damage ");
  });
  EXPECT_GE(hitsOnThePlane, 5);  // monster bullets, and the monsters that rammed it
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
  // The plane blows up where it was, and the Defeat panel waits a moment for the player to see it.
  EXPECT_TRUE(object("PlaneExplosion").activeSelf());
  EXPECT_FALSE(object("PlaneExplosion/Fire").getComponent<ParticleSystem>()->particles().empty());
  EXPECT_FALSE(object("Managers/UI/LevelEnd").activeInHierarchy());
  waitForEndPanel();
  EXPECT_TRUE(object("Managers/UI/LevelEnd").activeInHierarchy());
  EXPECT_EQ(object("Managers/UI/LevelEnd/Heading").getComponent<Text>()->text(), "Defeat");
  // What the monsters that rammed the plane to death give comes after the run was settled: nothing.
  EXPECT_GT(game().playerSaveData.highestScoreInChallengeMode, 0);
  EXPECT_EQ(game().playerSaveData.highestScoreInChallengeMode, level().totalScore);
}

TEST_F(ChallengeStageScenario, UntouchablePlaneFliesToTheEncounterPastMonstersTheEdgesRemove) {
  plane().invincible = true;
  object("Rig/Player/Weapon").getComponent<Weapon>()->shooting = false;
  const std::size_t monstersAtStart = object("Stage").getComponentsInChildren<Monster>().size();
  const Text& warning = *object("HUD/DangerText").getComponent<Text>();
  EXPECT_FALSE(warning.sceneObject().activeSelf());

  ASSERT_TRUE(runUntil([&] { return warning.sceneObject().activeSelf(); }, kWholeStage));
  EXPECT_NEAR(plane().transform().position().z, StageFile::builtIn().boss.warningAt - 1.0f - 0.6f, 0.3f);
  EXPECT_EQ(warning.colour(), glm::vec4(1.0f, 0.0f, 0.0f, 0.98f));
  const auto sources = object("BossMusic").getComponents<AudioSource>();
  EXPECT_TRUE(sources.at(0)->isPlaying());  // the boss intro, the loop scheduled after it
  EXPECT_TRUE(sources.at(1)->loop());

  // The wall leaving the boss's hands ends the cruise and sounds the boss's arrival, while the rig
  // still flies on into the encounter.
  const auto& hand = *object("Stage/BossEncounter/Boss/LeftArm/Hand").getComponent<MonsterAIController>();
  EXPECT_FALSE(hand.enabled());
  ASSERT_TRUE(runUntil([&] { return Scrolling::_instance->speed == 0.0f; }, kWholeStage)) << "no hand ended the cruise";
  EXPECT_TRUE(hand.enabled());
  EXPECT_TRUE(playing("Boss"));
  EXPECT_FALSE(playing("Theme"));
  EXPECT_GT(Scrolling::_instance->currentSpeed(), 0.0f);

  ASSERT_TRUE(runUntil([&] { return Scrolling::_instance->currentSpeed() == 0.0f; }, kWholeStage));
  EXPECT_NEAR(wallZ(), StageFile::builtIn().boss.encounterAt - 1.5f, 0.1f);
  for (const Monster* guard : object("Stage/BossEncounter").getComponentsInChildren<Monster>()) {
    EXPECT_TRUE(guard->enabled()) << guard->name();
  }
  const float stoppedAt = wallZ();
  runTo(frame + 6 * 60);
  EXPECT_EQ(wallZ(), stoppedAt);                 // for good
  EXPECT_EQ(warning.colour(), glm::vec4(0.0f));  // the warning is over after 350 frames

  // Nothing was shot down: the monsters gone without a kill left at an edge, silently.
  const std::size_t left = object("Stage").getComponentsInChildren<Monster>().size();
  const auto killed = static_cast<std::size_t>(level().monsterKilled);
  EXPECT_GE(monstersAtStart - left - killed, 10u);
  EXPECT_LE(killed, 3u);  // at most those the plane flew through
  EXPECT_EQ(plane().hp, plane().max_hp);
  EXPECT_EQ(game().gameState, GameState::InGame);
}

// The untouchable plane, its damage raised, flies to the boss and takes it apart hand by hand:
// it lines up under a hand until the hand is gone, then under the body.
TEST_F(ChallengeStageScenario, UntouchablePlaneDestroysBothHandsAndTheBodyAndTheStageIsWon) {
  plane().invincible = true;
  game().playerSaveData.planeSaveData->at(0).dmg = 5;  // read when the rig arms the weapon
  Handle<Boss3Controller> boss = object("Stage/BossEncounter/Boss/Body").getComponent<Boss3Controller>();
  Handle<BossPartController> left = boss->left;
  Handle<BossPartController> right = boss->right;
  SceneObject& bar = object("HUD/BossHealth");
  EXPECT_FALSE(bar.activeSelf());

  ASSERT_TRUE(runUntil([&] { return boss->enabled(); }, kWholeStage)) << "the encounter never woke the boss";
  EXPECT_EQ(Scrolling::_instance->currentSpeed(), 0.0f);
  EXPECT_TRUE(left->enabled() && right->enabled());
  runTo(frame + 1);
  EXPECT_TRUE(bar.activeSelf());
  EXPECT_EQ(boss->max_hp, 200);
  EXPECT_EQ(bar.find("Bar")->getComponent<Slider>()->value(), 200.0f);
  EXPECT_TRUE(boss->invincible);
  EXPECT_EQ(
      report.build(world)["boss"],
      (nlohmann::json{{"hands", 2}, {"body", {{"hp", 200}, {"max_hp", 200}, {"awake", true}, {"shielded", true}}}}));

  const auto steerUnder = [&](float x) {
    JoyStick::xmag = std::clamp((x - plane().transform().position().x) * 2.0f, -1.0f, 1.0f);
  };
  // Steers under x until `done`, for at most a minute.
  const auto fightUntil = [&](const std::function<bool()>& done, float x) {
    const std::uint64_t last = frame + 60 * 60;
    while (!done() && frame < last) {
      steerUnder(x);
      runTo(frame + 1);
    }
    return done();
  };
  ASSERT_TRUE(fightUntil([&] { return !left; }, -3.2f)) << "the left hand survived";
  EXPECT_TRUE(boss->invincible);  // the right hand still shields it
  EXPECT_EQ(level().objectivesAmount, 2);
  ASSERT_TRUE(fightUntil([&] { return !right; }, 3.2f)) << "the right hand survived";
  runTo(frame + 1);
  EXPECT_FALSE(boss->invincible);
  EXPECT_FALSE(object("Stage/BossEncounter/Boss/Body/Shield").activeSelf());
  // The shield's fall slows the world down for a moment while the plane keeps its pace.
  const float speed = plane().movementSpeed;
  const std::uint64_t fell = frame;
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f / 3.0f);
  ASSERT_TRUE(fightUntil([&] { return world.time().timeScale() == 1.0f; }, 0.0f));
  EXPECT_NEAR(static_cast<double>(frame - fell), 3.0 * 60.0, 3.0);  // one second of game time, three of play
  EXPECT_FLOAT_EQ(plane().movementSpeed, speed / 3.0f);
  EXPECT_LE(boss->hp, 200 - 2 * 40 - 2 * 20);
  EXPECT_GE(monsterBullets(), 1);  // the boss fires all along
  EXPECT_TRUE(Log::contains("Damage Part"));
  ASSERT_TRUE(fightUntil([&] { return !boss; }, 0.0f)) << "the body survived";
  const std::uint64_t died = frame;

  EXPECT_EQ(level().objectivesAmount, 0);
  EXPECT_EQ(Log::count("victory"), 1u);
  EXPECT_EQ(game().gameState, GameState::LevelClear);
  EXPECT_EQ(object("Managers/UI/LevelEnd/Heading").getComponent<Text>()->text(), "Victory");
  EXPECT_TRUE(object("Stage/BossEncounter/Boss/Explosion").activeSelf());  // the wreck burns on
  runTo(frame + 1);
  EXPECT_EQ(report.build(world)["boss"], (nlohmann::json{{"hands", 0}, {"body", nullptr}}));
  const std::filesystem::path saveFile = dataDir / "playersavedata.txt";
  const auto savedBytes = [&] {
    std::ifstream in(saveFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string savedAtDeath = savedBytes();
  const PlayerSaveData saved = SaveManager::ReadFromBinaryFile<PlayerSaveData>(saveFile.string());
  EXPECT_TRUE(saved.challengeModeCleared);
  EXPECT_EQ(saved.highestScoreInChallengeMode, level().totalScore);

  // Once the end panel is up, the empty bar and the boss's music are gone.
  const auto bossMusicPlays = [&] {
    bool playing = false;
    for (AudioSource* source : object("BossMusic").getComponents<AudioSource>()) playing |= source->isPlaying();
    return playing;
  };
  EXPECT_TRUE(bossMusicPlays());

  // The death plays out before the end panel: blasts go off across the wreck, the biggest last,
  // while the world runs at 40 % for a second of game time, two and a half of play.
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.4f);
  const auto blasts = [&](const std::string& name) {
    const std::vector<SceneObject*> roots = world.rootObjects();
    return std::count_if(roots.begin(), roots.end(), [&](const SceneObject* o) { return o->name() == name; });
  };
  EXPECT_EQ(blasts("ChainBlast"), 0);
  ASSERT_TRUE(runUntil([&] { return object("Managers/UI/LevelEnd").activeSelf(); }, frame + 4 * 60));
  EXPECT_NEAR(static_cast<double>(frame - died), 2.5 * 60.0, 3.0);
  EXPECT_EQ(blasts("ChainBlast"), 4);
  EXPECT_EQ(blasts("LastBlast"), 1);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_EQ(savedBytes(), savedAtDeath) << "saved once, at the death";
  EXPECT_FALSE(bar.activeInHierarchy());
  EXPECT_FALSE(bossMusicPlays());
}

}  // namespace
