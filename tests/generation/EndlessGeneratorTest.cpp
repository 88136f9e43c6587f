#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GeneratorFixture.h"
#include "platform/services/Random.h"

namespace {

class EndlessGenerator : public GeneratorFixture {};

TEST_F(EndlessGenerator, WithCreatingClearNothingIsCreatedAndNothingGrows) {
  EndlessModeGeneratorController& g = generator(setting(), {kind("Drone")}, {kind("Boss")}, false);
  run(30.0);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(upgrades(), 0);
  EXPECT_FLOAT_EQ(g.randomsSetting.hp.left, 100.0f);
}

// The first frame creates the first monster with the authored ranges, then grows them.
TEST_F(EndlessGenerator, TheFirstMonsterComesOnTheFirstFrameSwitchedOnWithAuthoredRangesThenTheyGrow) {
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.hp = {40.0f, 40.0f};
  s.score = {7.9f, 7.9f};
  s.collideDamage = {3.0f, 3.0f};
  EndlessModeGeneratorController& g = generator(s, {kind("Drone")}, {});
  run(kTimedFrame);
  ASSERT_EQ(made.size(), 1u);
  MonsterAIController& first = *made[0].monster;
  EXPECT_EQ(first.max_hp, 40);
  EXPECT_EQ(first.hp, 40);  // the drawn health, not the template's 5
  EXPECT_EQ(first.score, 7);
  EXPECT_EQ(first._collisionDamage, 3);
  EXPECT_TRUE(first.enabled());
  EXPECT_TRUE(first.sceneObject().find("Gun")->getComponent<Weapon>()->enabled());
  EXPECT_EQ(first.direction, Direction::Back);  // playback started
  // The template's own rotation, at the drawn X with the generator's height and depth.
  EXPECT_NEAR(first.transform().eulerAngles().y, 180.0f, 0.01f);
  EXPECT_GE(made[0].at.x, -3.0f);
  EXPECT_LE(made[0].at.x, 3.0f);
  EXPECT_NEAR(made[0].at.z, 20.0f, 0.5f);
  EXPECT_EQ(upgrades(), 1);
  EXPECT_FLOAT_EQ(g.randomsSetting.hp.left, 44.0f);
}

TEST_F(EndlessGenerator, GrowthCompoundsEveryStepAndTheSetsComeFaster) {
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.growCurve.timeInterval = 1.0f;
  EndlessModeGeneratorController& g = generator(s, {kind("Drone")}, {});
  run(2.5);  // steps at 0, 1 and 2 s
  ASSERT_EQ(upgrades(), 3);
  const EndlessModeRandomMonsterSpawnSetting& now = g.randomsSetting;
  EXPECT_NEAR(now.hp.left, 133.1f, 1e-3f);
  EXPECT_NEAR(now.hp.right, 159.72f, 1e-3f);
  EXPECT_NEAR(now.score.right, 20.0f * 1.2f * 1.2f * 1.2f, 1e-3f);
  EXPECT_NEAR(now.collideDamage.left, 1.5f * 1.5f * 1.5f, 1e-4f);
  EXPECT_NEAR(now.timeInterval.left, 2.0f * 0.512f, 1e-4f);
  EXPECT_NEAR(now.timeInterval.right, 3.0f * 0.512f, 1e-4f);
  // Where sets go and how big they are never change.
  EXPECT_FLOAT_EQ(now.xRange.right, 3.0f);
  EXPECT_FLOAT_EQ(now.continueNumber.right, 6.0f);
}

// Later monsters of the first set already draw from the grown ranges.
TEST_F(EndlessGenerator, MonstersOfALaterStepDrawFromTheGrownRanges) {
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.hp = {10.0f, 10.0f};
  s.growCurve = {0.25f, 1.0f, 0.0f, 0.0f};  // health doubles four times a second
  generator(s, {kind("Drone")}, {});
  run(1.0);
  ASSERT_GE(made.size(), 2u);
  EXPECT_EQ(made[0].monster->max_hp, 10);
  EXPECT_GT(made[1].monster->max_hp, 10);
}

// Each seed gives one set; its monsters share a kind, come at one spacing in time and stand at
// one X (Straight) or one step apart (Moving).
TEST_F(EndlessGenerator, ASetIsThreeToFiveOfOneKindEvenlySpacedInTimeAndInX) {
  std::set<bool> modesSeen;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    made.clear();
    world.seed(seed);
    EndlessModeRandomMonsterSpawnSetting s = setting();
    s.timeInterval = {100.0f, 100.0f};  // one set only
    EndlessModeGeneratorController& g = generator(s, {kind("Drone"), kind("Fighter")}, {});
    run(6.0);
    ASSERT_GE(made.size(), 3u);
    ASSERT_LE(made.size(), 5u);
    const float step = made[1].at.x - made[0].at.x;
    const double spacing = made[1].time - made[0].time;
    EXPECT_GE(spacing, 0.3 - kTimedFrame);
    EXPECT_LE(spacing, 0.9 + kTimedFrame);
    EXPECT_LE(std::abs(step), 5.0f);
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i].kind, made[0].kind);
      EXPECT_NEAR(made[i].at.x, made[0].at.x + step * static_cast<float>(i), 1e-4f);
      if (i > 0) {
        EXPECT_NEAR(made[i].time - made[i - 1].time, spacing, kTimedFrame + 1e-9);
      }
    }
    modesSeen.insert(step != 0.0f);
    g.sceneObject().setActive(false);  // its routines end now, not at the end of the frame
    world.destroy(g.sceneObject());
    for (const Made& m : made) world.destroy(m.monster->sceneObject());
    world.runFrame(kTimedFrame);
  }
  EXPECT_EQ(modesSeen.size(), 2u);  // both modes came up
}

TEST_F(EndlessGenerator, BossesComeOnAboutHalfTheTurnsWithTripledHealthAndScore) {
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.hp = {10.0f, 20.0f};
  s.score = {10.0f, 10.0f};
  s.collideDamage = {4.0f, 4.0f};
  s.growCurve = {1000.0f, 0.0f, 0.0f, 0.0f};
  s.timeInterval = {1000.0f, 1000.0f};
  generator(s, {kind("Drone")}, {kind("Boss")});
  run(200.0);  // about 50 turns of 3 to 5 s
  const std::vector<Made> bosses = madeOf("Boss");
  EXPECT_GE(bosses.size(), 15u);
  EXPECT_LE(bosses.size(), 35u);
  for (const Made& boss : bosses) {
    EXPECT_EQ(boss.monster->max_hp % 3, 0);
    EXPECT_GE(boss.monster->max_hp, 30);
    EXPECT_LE(boss.monster->max_hp, 60);
    EXPECT_EQ(boss.monster->score, 30);
    EXPECT_EQ(boss.monster->_collisionDamage, 4);  // not tripled
    EXPECT_TRUE(boss.monster->enabled());
  }
  for (std::size_t i = 1; i < bosses.size(); ++i) EXPECT_GE(bosses[i].time - bosses[i - 1].time, 3.0 - 1e-9);
}

TEST_F(EndlessGenerator, ClearingCreatingStopsNewSetsAndBossesButASetUnderWayIsCompleted) {
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.continueNumber = {5.0f, 5.0f};
  s.timeInterval = {1.0f, 1.0f};
  s.growCurve.timeInterval = 1.0f;
  EndlessModeGeneratorController& g = generator(s, {kind("Drone")}, {kind("Boss")});
  run(kTimedFrame);
  g.creating = false;
  run(30.0);
  EXPECT_EQ(madeOf("Drone").size(), 5u);
  EXPECT_LE(madeOf("Boss").size(), 1u);  // at most the one of the first frame
  EXPECT_EQ(upgrades(), 1);
}

// Carried by the scrolling rig, it creates every monster where the rig is now, not where the rig
// was when the set began.
TEST_F(EndlessGenerator, ACarriedGeneratorCreatesEveryMonsterAheadOfWhereItsCarrierIsNow) {
  SceneObject& rig = world.createObject("Rig");
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.timeInterval = {1.5f, 1.5f};
  s.continueNumber = {2.0f, 2.0f};
  generator(s, {kind("Drone")}, {}, true, {0.0f, 0.0f, 12.0f}, &rig.transform());
  run(kTimedFrame);
  rig.transform().setPosition({0.0f, 0.0f, 100.0f});
  run(1.6);  // the rest of the first set, and the first of the second
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NEAR(made[0].at.z, 12.0f, 0.5f);
  EXPECT_NEAR(made[1].at.z, 112.0f, 0.5f);
  EXPECT_NEAR(made[2].at.z, 112.0f, 0.5f);
}

// An empty list is an authoring slip: that kind is simply not created, and the rest goes on.
TEST_F(EndlessGenerator, AnEmptyListCreatesNothingOfItsKindAndTheRunGoesOn) {
  struct Case {
    bool monsters;
    bool bosses;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "monsters " << c.monsters << ", bosses " << c.bosses);
    made.clear();
    Log::clearCapture();
    EndlessModeRandomMonsterSpawnSetting s = setting();
    s.growCurve.timeInterval = 1.0f;
    std::vector<TemplateRef> monsters;
    std::vector<TemplateRef> bosses;
    if (c.monsters) monsters.push_back(kind("Drone"));
    if (c.bosses) bosses.push_back(kind("Boss"));
    EndlessModeGeneratorController& g = generator(s, monsters, bosses);
    run(20.0);
    EXPECT_EQ(!madeOf("Drone").empty(), c.monsters);
    EXPECT_EQ(!madeOf("Boss").empty(), c.bosses);
    EXPECT_GE(upgrades(), 20);
    g.sceneObject().setActive(false);  // its routines end now, not at the end of the frame
    world.destroy(g.sceneObject());
    for (const Made& m : made) world.destroy(m.monster->sceneObject());
    world.runFrame(kTimedFrame);
  }
}

// A template without a command player is created as authored, and the generator goes on.
TEST_F(EndlessGenerator, ATemplateWithoutACommandPlayerIsCreatedAsAuthored) {
  TemplateRef scenery = MakeTemplate("Balloon", [](SceneObject&) {});
  EndlessModeRandomMonsterSpawnSetting s = setting();
  s.timeInterval = {1.0f, 1.0f};
  s.growCurve.timeInterval = 1.0f;
  generator(s, {scenery}, {});
  run(3.5);
  const std::vector<SceneObject*> roots = world.rootObjects();
  const auto balloons =
      std::count_if(roots.begin(), roots.end(), [](const SceneObject* o) { return o->name() == "Balloon"; });
  EXPECT_GE(balloons, 4 * 3);  // four sets of three to five
  EXPECT_EQ(upgrades(), 4);
}

// A template without a weapon is created and switched on all the same.
TEST_F(EndlessGenerator, ATemplateWithoutAWeaponIsSwitchedOnAllTheSame) {
  TemplateRef unarmed = MakeTemplate("Unarmed", [](SceneObject& root) {
    root.setTag("Enemy");
    root.addComponent<MonsterAIController>().setEnabled(false);
  });
  generator(setting(), {unarmed}, {});
  run(kTimedFrame);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0].monster->enabled());
}

}  // namespace
