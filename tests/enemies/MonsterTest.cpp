/*
 * Checks a single ordinary monster from hit to death: health and its limits, the white flash, the
 * parts it adds to itself, and what its death leaves behind. Health changes go through ChangeHP,
 * which ends in Die at zero; Die counts the kill, frees the effect, drops an item and scores, once
 * for each monster. Destruction only shows after the frame has run, so tests hold a Handle and
 * step the world before asking whether the object is gone.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"

namespace {

using MonsterTest = EnemyFixture;

TEST_F(MonsterTest, HealthCapsAtMaximumFlashesOnlyOnDamageAndDiesAtZeroOrBelow) {
  const struct {
    int start, delta, hpAfter;
    bool flashes, dies;
  } cases[] = {{10, 5, 10, false, false}, {4, 3, 7, false, false},  {10, 0, 10, false, false},
               {10, -4, 6, true, false},  {10, -10, 0, true, true}, {3, -8, 0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " delta " << c.delta);
    Log::clearCapture();
    Monster& m = monster();
    m.hp = c.start;
    // Stays valid to ask after the monster is destroyed, which the reference m does not.
    const Handle<SceneObject> object = m.sceneObject();
    m.ChangeHP(c.delta);
    // Health is held between 0 and the maximum of 10: 10 + 5 stays 10, and 3 - 8 gives 0.
    EXPECT_EQ(m.hp, c.hpAfter);
    EXPECT_EQ(m._rend->flashingWhite(), c.flashes);
    EXPECT_TRUE(Log::captured().empty());  // no health line, unlike the plane
    world.runFrame(kStep);
    EXPECT_EQ(object == nullptr, c.dies);
    // Survivors are removed as well, so that each row begins without the last one's monster.
    if (object) world.destroy(*object);
    world.runFrame(kStep);
  }
}

TEST_F(MonsterTest, AHitFlashesWhiteInItsFrameAndTheNextOnly) {
  Monster& m = monster();
  MeshRenderer& renderer = *m._rend;
  EXPECT_FALSE(renderer.flashingWhite());
  m.ChangeHP(-1);
  EXPECT_TRUE(renderer.flashingWhite());
  world.runFrame(kStep);
  EXPECT_TRUE(renderer.flashingWhite());
  m.ChangeHP(-1);  // a second hit starts the two frames over
  world.runFrame(kStep);
  EXPECT_TRUE(renderer.flashingWhite());
  world.runFrame(kStep);
  EXPECT_FALSE(renderer.flashingWhite());
  // The flash is a state of the renderer beside its materials, so nothing has to be restored
  // afterwards.
  EXPECT_EQ(renderer.materials(), std::vector<Material>{kNormalLook});  // the look itself never changes
}

TEST_F(MonsterTest, ATemplateMayNameTheRendererThatShowsTheMonster) {
  const TemplateRef modelled = MakeTemplate("Modelled", [](SceneObject& root) {
    SceneObject& model = root.world().createObject("Model", &root.transform());
    Monster& m = root.addComponent<Monster>();
    m.max_hp = 4;
    m._rend = model.addComponent<MeshRenderer>(std::vector<Material>{kNormalLook});
  });
  SceneObject& made = world.instantiate(*modelled);
  Monster& m = *made.getComponent<Monster>();
  // The renderer the template named must be kept, and it is the one on the made object's own
  // child.
  EXPECT_EQ(m._rend.get(), made.find("Model")->getComponent<MeshRenderer>());
  m.ChangeHP(-1);
  EXPECT_TRUE(m._rend->flashingWhite());
}

TEST_F(MonsterTest, RigidBodyAndRendererAreAddedWhenTheTemplateLacksThem) {
  const TemplateRef bare = MakeTemplate("Bare", [](SceneObject& root) { root.addComponent<Monster>().max_hp = 4; });
  SceneObject& made = world.instantiate(*bare);
  const Monster& m = *made.getComponent<Monster>();
  EXPECT_NE(made.getComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(m._rend.get(), made.getComponent<MeshRenderer>());
  EXPECT_EQ(m.hp, 4);
}

TEST_F(MonsterTest, DeathCountsTheKillLeavesTheEffectBehindDropsAndScoresOnce) {
  drops->chanceOfDropping = 1;  // every death drops a snack
  Monster& m = monster({3.0f, 0.0f, 7.0f});
  const Handle<SceneObject> object = m.sceneObject();
  // Taken before the death, because the effect then leaves the monster and has to be followed on
  // its own.
  const Handle<SceneObject> effect = m.ps;
  // Leaves 4 of 10, so the second hit is the deadly one; the third hit and the direct Die must add
  // nothing.
  m.ChangeHP(-6);
  m.ChangeHP(-6);
  m.ChangeHP(-6);  // a second bullet in the frame of death
  m.Die();         // and the plane it rammed
  EXPECT_EQ(level().monsterKilled, 1);
  EXPECT_EQ(level().totalScore, 25);
  EXPECT_EQ(level().scoreText->text(), "25");
  EXPECT_EQ(level().objectivesAmount, 1);  // an ordinary monster is no objective
  ASSERT_TRUE(effect);
  EXPECT_TRUE(effect->activeSelf());
  // Without a parent, the effect is not destroyed along with the monster.
  EXPECT_EQ(effect->transform().parent(), nullptr);
  EXPECT_EQ(effect->transform().position(), glm::vec3(3.0f, 0.0f, 7.0f));
  ASSERT_EQ(world.findAllWithTag("Pickup").size(), 1u);
  EXPECT_EQ(world.findWithTag("Pickup")->transform().position(), glm::vec3(3.0f, 0.0f, 7.0f));
  EXPECT_EQ(world.findWithTag("Pickup")->getComponent<Item>()->itemtype, itemType::snack);

  world.runFrame(kStep);
  EXPECT_FALSE(object);
  steps(140);  // 2.8 s
  EXPECT_TRUE(effect);
  // 3.2 s in all, past the effect's lifetime.
  steps(20);
  EXPECT_FALSE(effect) << "the death effect outlived its 3 seconds";
}

TEST_F(MonsterTest, DeathInASceneMissingItsDeathEffectFailsWholeWithoutCountingAKill) {
  Monster& m = monster();
  m.ps = nullptr;
  // The failure must come before any bookkeeping: no kill, no score, and the monster remains in
  // the scene.
  EXPECT_THROW(m.Die(), std::logic_error);
  EXPECT_EQ(level().monsterKilled, 0);
  EXPECT_EQ(level().totalScore, 0);
  world.runFrame(kStep);
  EXPECT_NE(world.findWithTag("Enemy"), nullptr);
}

}  // namespace
