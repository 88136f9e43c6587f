#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "flow/LevelManager.h"
#include "GameScenario.h"
#include "platform/audio/AudioSystem.h"
#include "player/DropManager.h"
#include "player/Item.h"
#include "player/Player.h"
#include "player/PlayerSkill.h"
#include "weapons/Weapon.h"

namespace {

// What a player hears in 30 s of the challenge stage with the music muted: every tap, shot,
// hit, kill and pickup of the run, checked frame by frame against the sound it must start.
class SoundCueScenario : public GameScenario {
 protected:
  AudioManager& audio() { return AudioManager::_instance.required("the audio manager"); }

  // Each event of this frame needs its sound started now, or so shortly before that the
  // sound's minimum gap dropped this start (one sound for a volley of hits in one moment).
  void expectHeard(const std::string& soundName, const std::string& event) {
    ++heard[soundName];
    std::optional<double> started;
    double gap = 0.0;
    for (const Sound& s : audio().sounds) {
      if (s.name == soundName) {
        started = s.lastStart;
        gap = s.minGap;
      }
    }
    ASSERT_TRUE(started) << event << " at frame " << frame << ": " << soundName << " never played";
    EXPECT_LE(world.audio().dspTime() - *started, gap + 2 * kFrame)
        << event << " at frame " << frame << " without " << soundName;
  }

  // An item of `type` dropped onto the plane.
  void dropOnThePlane(itemType type) {
    static constexpr std::size_t kDropIndex[] = {0, 1, 2};  // money, snack, bullet
    const DropManager& drops = DropManager::_instance.required("the drop manager");
    world.build([&] {
      SceneObject& item =
          world.instantiate(*drops.dropItems[kDropIndex[static_cast<int>(type)]], plane().transform().position());
      item.getComponent<Item>()->itemtype = type;
    });
  }

  Player& plane() { return *world.find("Rig/Player")->getComponent<Player>(); }

  std::map<std::string, int> heard;
};

TEST_F(SoundCueScenario, EveryTapShotHitKillAndPickupOfAChallengeRunIsHeard) {
  audio().setVolumes(0.0f, 1.0f);  // muted music, as the recording was made
  script("f2 click Managers/UI/StartMenu/LevelSelect/StartButton\n");
  runTo(2);
  expectHeard("Click", "the Start button");
  runTo(40);
  ASSERT_EQ(world.scenes().activeSceneIndex(), 2);

  const std::uint64_t end = frame + 30 * 60;
  // Taps in the run: pause and resume; pickups of each kind dropped onto the plane.
  const std::vector<std::uint64_t> taps{frame + 600, frame + 640};
  script(fmt::format("f{} click Managers/UI/InGame/PauseButton\nf{} click Managers/UI/PauseMenu/ResumeButton\n",
                     taps[0], taps[1]));
  const std::map<std::uint64_t, itemType> drops{
      {frame + 300, itemType::money}, {frame + 420, itemType::snack}, {frame + 540, itemType::bullet}};

  Weapon& gun = *world.find("Rig/Player/Weapon")->getComponent<Weapon>();
  int volleys = 0;
  gun.onVolley.addListener([&] { ++volleys; });
  LevelManager& level = LevelManager::_instance.required("the level manager");
  PlayerSkill& skills = *world.find("Rig/Player/Skills")->getComponent<PlayerSkill>();
  std::size_t logLines = Log::captured().size();
  std::int32_t kills = 0;
  std::int32_t money = 0;
  std::int32_t snacks = 0;
  BulletNumber width = gun.bulletNumber;
  const auto playing = [] {
    const GameState state = GameManager::_instance->gameState;
    return state == GameState::InGame || state == GameState::Pause;
  };
  while (frame < end && playing()) {
    if (const auto drop = drops.find(frame + 1); drop != drops.end()) dropOnThePlane(drop->second);
    volleys = 0;
    runTo(frame + 1);
    if (std::find(taps.begin(), taps.end(), frame) != taps.end()) expectHeard("Click", "a tap");
    for (std::size_t i = logLines; i < Log::captured().size(); ++i) {
      const std::string& line = Log::captured()[i].text;
      if (line.find(" name and damage ") == std::string::npos) continue;
      if (line.starts_with("Player ")) {
        expectHeard(plane().hp > 0 ? "PlayerHit" : "PlayerDeath", line);
      } else {
        expectHeard("EnemyHit", line);
      }
    }
    logLines = Log::captured().size();
    if (level.monsterKilled > kills) expectHeard("Explosion", "a kill");
    if (level.totalMoney > money) expectHeard("Money", "money picked up");
    if (skills.Snack() > snacks) expectHeard("Snack", "a snack picked up");
    if (gun.bulletNumber != width) expectHeard("Pickup", "a wider volley picked up");
    if (volleys > 0) expectHeard("Shot", "a volley of the plane");
    kills = level.monsterKilled;
    money = level.totalMoney;
    snacks = skills.Snack();
    width = gun.bulletNumber;
  }
  EXPECT_EQ(heard["Click"], 3);
  EXPECT_GE(heard["Shot"], 20);
  EXPECT_GE(heard["EnemyHit"], 5);
  EXPECT_GE(heard["Explosion"], 1);
  for (const char* pickup : {"Money", "Snack", "Pickup"}) EXPECT_GE(heard[pickup], 1) << pickup;
}

}  // namespace
