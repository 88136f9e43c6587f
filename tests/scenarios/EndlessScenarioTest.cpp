#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "GameScenario.h"
#include "generation/EndlessModeGeneratorController.h"
#include "platform/widgets/Text.h"
#include "player/Player.h"
#include "save/SaveDecoder.h"
#include "save/DataFile.h"
#include "weapons/Weapon.h"

namespace {

constexpr const char* kChooseEndless =
    "f2 click Managers/UI/StartMenu/LevelSelect/LeftArrow\n"
    "f3 click Managers/UI/StartMenu/LevelSelect/StartButton\n";
constexpr std::uint64_t kSecond = 60;

// The endless mode entered from the start menu's carousel, with a note of every monster and boss
// the generator brings: when it came, how far ahead of the plane, and its health.
class EndlessScenario : public GameScenario {
 protected:
  struct Arrival {
    Handle<MonsterAIController> monster;
    std::string kind;
    double time;
    double gone;  // when it was shot down or left the play area; below 0 while it flies
    float ahead;  // along Z, of the plane
    std::int32_t maxHealth;
    bool boss;
    bool handsAwake;
  };

  void SetUp() override {
    GameScenario::SetUp();
    script(kChooseEndless);
    runTo(40);
    ASSERT_EQ(world.scenes().activeSceneIndex(), 1);
    ASSERT_EQ(game().gameState, GameState::InGame);
    start = world.time().gameTime();
    planeOnRig = plane().transform().position().z - rigZ();
    noteArrivals();  // any made in the frames of loading, seen only now
  }

  void play(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) {
      runTo(frame + 1);
      noteArrivals();
    }
  }

  std::vector<Arrival> between(double from, double to, bool bosses) const {
    std::vector<Arrival> found;
    std::copy_if(arrivals.begin(), arrivals.end(), std::back_inserter(found),
                 [&](const Arrival& a) { return a.boss == bosses && a.time >= start + from && a.time < start + to; });
    return found;
  }

  GameManager& game() { return GameManager::_instance.required("the game manager"); }
  LevelManager& level() { return LevelManager::_instance.required("the level manager"); }
  EndlessModeGeneratorController& generator() {
    return EndlessModeGeneratorController::instance.required("the generator");
  }
  Player& plane() {
    SceneObject* found = world.find("Rig/Player");
    if (!found) throw std::runtime_error("no plane");
    return *found->getComponent<Player>();
  }

  float rigZ() {
    SceneObject* rig = world.find("Rig");
    if (!rig) throw std::runtime_error("no rig");
    return rig->transform().position().z;
  }

  std::vector<Arrival> arrivals;
  double start = 0.0;
  float planeOnRig = 0.0f;  // where the plane flies, along Z of the rig, also once it is gone

 private:
  void noteArrivals() {
    const double now = world.time().gameTime();
    for (Arrival& a : arrivals) {
      if (!a.monster && a.gone < 0.0) a.gone = now;
    }
    const float planeZ = rigZ() + planeOnRig;
    for (SceneObject* root : world.rootObjects()) {
      MonsterAIController* monster = root->getComponent<MonsterAIController>();
      if (!monster || !monster->enabled()) continue;
      const Handle<MonsterAIController> handle(monster);
      if (std::any_of(arrivals.begin(), arrivals.end(), [&](const Arrival& a) { return a.monster == handle; })) {
        continue;
      }
      const Boss3Controller* boss = dynamic_cast<Boss3Controller*>(monster);
      const bool handsAwake = boss && boss->left && boss->right && boss->left->enabled() && boss->right->enabled();
      const float ahead = root->transform().position().z - planeZ;
      arrivals.push_back({handle, root->name(), now, -1.0, ahead, monster->max_hp, boss != nullptr, handsAwake});
    }
  }
};

TEST_F(EndlessScenario, SetsAndBossesComeAheadOfThePlaneGettingHarderUntilItsDeathEndsTheRunInDefeat) {
  const EndlessModeRandomMonsterSpawnSetting opening = generator().randomsSetting;
  plane().invincible = true;  // flies untouched through the first minute
  play(60 * kSecond);

  // Sets of monsters and bosses, each appearing well ahead of the plane, past the top of the view.
  ASSERT_FALSE(arrivals.empty());
  for (const Arrival& a : arrivals) EXPECT_GT(a.ahead, 16.0f);  // the view ends 12.7 ahead
  const std::vector<Arrival> bosses = between(0.0, 60.0, true);
  ASSERT_FALSE(bosses.empty());
  for (const Arrival& boss : bosses) EXPECT_TRUE(boss.handsAwake);

  // The first minute teaches one kind at a time: drones alone at first, all four kinds by its
  // end, and a first boss half-way that stays to be fought rather than flying off.
  for (const Arrival& a : between(0.0, 12.0, false)) EXPECT_EQ(a.kind, "Drone");
  std::set<std::string> kinds;
  for (const Arrival& a : between(0.0, 60.0, false)) kinds.insert(a.kind);
  EXPECT_EQ(kinds.size(), 4u);
  const Arrival& firstBoss = bosses.front();
  EXPECT_GT(firstBoss.time - start, 30.0);
  EXPECT_TRUE(firstBoss.gone < 0.0 || firstBoss.gone - firstBoss.time > 8.0)
      << "gone after " << firstBoss.gone - firstBoss.time;

  // The ranges grow every 15 s (the first step came while the scene loaded) and the sets come
  // faster: more monsters in the last twenty seconds than in the first, and tougher ones, drawn
  // after at least two more steps.
  const EndlessModeRandomMonsterSpawnSetting& now = generator().randomsSetting;
  EXPECT_GT(now.hp.right, opening.hp.right * 1.5f);
  EXPECT_LT(now.timeInterval.right, opening.timeInterval.right * 0.5f);
  const std::vector<Arrival> early = between(0.0, 14.0, false);
  const std::vector<Arrival> late = between(40.0, 60.0, false);
  ASSERT_FALSE(early.empty());
  EXPECT_GT(late.size(), between(0.0, 20.0, false).size());
  const auto meanHealth = [](const std::vector<Arrival>& list) {
    double sum = 0.0;
    for (const Arrival& a : list) sum += a.maxHealth;
    return sum / static_cast<double>(list.size());
  };
  for (const Arrival& a : early) EXPECT_LE(a.maxHealth, static_cast<std::int32_t>(opening.hp.right));
  for (const Arrival& a : late) EXPECT_GE(a.maxHealth, static_cast<std::int32_t>(opening.hp.left * 1.15f * 1.15f));
  EXPECT_GT(meanHealth(late), meanHealth(early));
  EXPECT_GT(level().monsterKilled, 0);
  // What flew out of the view is gone: nothing is left behind the bottom edge, however far out
  // to the side its set began.
  for (const Arrival& a : arrivals) {
    if (a.monster) {
      EXPECT_GT(a.monster->transform().position().z - rigZ(), -12.0f) << a.monster->name();
    }
  }

  // Left open to harm, the plane goes down and the run ends in defeat with its best score saved.
  plane().invincible = false;
  std::uint64_t left = 120 * kSecond;
  while (game().gameState != GameState::LevelFail && left-- > 0) play(1);
  ASSERT_EQ(game().gameState, GameState::LevelFail);
  waitForEndPanel();
  EXPECT_EQ(world.find("Managers/UI/LevelEnd/Heading")->getComponent<Text>()->text(), "Defeat");
  EXPECT_FALSE(generator().creating);
  // A monster that rams the plane to death still scores, after the run was settled.
  const std::int32_t best = game().playerSaveData.highestScoreInEndlessMode;
  EXPECT_GT(best, 0);
  EXPECT_LE(best, level().totalScore);
  const PlayerSaveData saved =
      SaveDecoder::decodeAs<PlayerSaveData>(DataFile::read((dataDir / "playersavedata.txt").string()));
  EXPECT_EQ(saved.highestScoreInEndlessMode, best);

  // Sets under way are completed (five monsters at most 0.9 s apart); then nothing more comes.
  const double over = world.time().gameTime() - start;
  play(20 * kSecond);
  EXPECT_TRUE(between(over + 5.0, over + 20.0, false).empty());
  EXPECT_TRUE(between(over, over + 20.0, true).empty());
}

// Seeds 1 to 10: during the 13-fold rush nothing is made for the plane to ram, and the first set
// comes once it is armed.
class EndlessRush : public EndlessScenario, public ::testing::WithParamInterface<std::uint64_t> {
 protected:
  void SetUp() override {
    world.seed(GetParam());
    EndlessScenario::SetUp();
  }
};

TEST_P(EndlessRush, NothingComesBeforeTheWeaponIsArmedAndThePlaneLeavesTheRushWhole) {
  EXPECT_TRUE(arrivals.empty()) << "made while the scene loaded";
  const Weapon& weapon = *world.find("Rig/Player/Weapon")->getComponent<Weapon>();
  while (!weapon.enabled() && frame < 10 * kSecond) play(1);
  ASSERT_TRUE(weapon.enabled());
  EXPECT_TRUE(arrivals.empty()) << "made during the rush";
  EXPECT_EQ(plane().hp, plane().max_hp);
  play(kSecond);
  ASSERT_FALSE(arrivals.empty()) << "the first set comes as soon as the plane is armed";
  for (const Arrival& a : arrivals) EXPECT_GT(a.ahead, 16.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EndlessRush, ::testing::Range<std::uint64_t>(1, 11));

}  // namespace
