#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "content/scenes/Game.h"
#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "GameScenario.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "player/DropManager.h"
#include "player/Item.h"
#include "weapons/BulletObjectPool.h"
#include "weapons/Weapon.h"

namespace {

// The challenge stage entered from the menu, as the headless front end runs it, flown until
// the rig has armed the plane's weapon.
class ArsenalScenario : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    ASSERT_NO_FATAL_FAILURE(enterChallengeStage());
    while (!weapon().enabled() && frame < 400) run(1);
    ASSERT_TRUE(weapon().enabled());
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i, ++frame) world.runFrame(static_cast<float>(kFrame));
  }
  SceneObject& plane() { return *world.findWithTag("Player"); }
  Weapon& weapon() { return *plane().getComponentInChildren<Weapon>(); }

  // Monster deaths beside the plane until the drop table has given a pickup of `kind`; any
  // other pickup it gives meanwhile is cleared away.
  Handle<Item> dropUntil(itemType kind, const glm::vec3& at) {
    DropManager& drops = DropManager::_instance.required("the drop manager");
    drops.chanceOfDropping = 6;  // every death drops something
    for (int death = 0; death < 100; ++death) {
      drops.ItemsDrop(at);
      for (SceneObject* root : world.rootObjects()) {
        Item* item = root->getComponent<Item>();
        if (!item || root->transform().position() != at) continue;
        if (item->itemtype == kind) return item;
        world.destroy(*root);
      }
    }
    return nullptr;
  }
};

TEST_F(ArsenalScenario, StageHoldsAThousandBulletsEachWithTheFiveLooksInStyleOrder) {
  int checked = 0;
  for (SceneObject* root : world.rootObjects()) {
    const Bullet* b = root->getComponent<Bullet>();
    if (!b) continue;
    ASSERT_EQ(b->_particleEffects.size(), 5u);
    const char* names[] = {"Small", "Missile", "Heart", "Nova", "Rocket"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(b->_particleEffects[i]->name(), names[i]);
    EXPECT_EQ(b->player.get(), &plane());
    ++checked;
  }
  EXPECT_EQ(checked, 1000);

  run(70);  // the armed weapon's first volley comes a second later
  const nlohmann::json bullets = report.build(world)["bullets"];
  EXPECT_EQ(bullets["made"], 1000);
  EXPECT_GT(bullets["inFlight"], 0);
  EXPECT_EQ(bullets["free"].get<int>() + bullets["inFlight"].get<int>(), 1000);
}

TEST_F(ArsenalScenario, DroppedPickupsFloatToThePlaneWidenItsVolleysAndPayTheRun) {
  const glm::vec3 beside = plane().transform().position() + glm::vec3(1.2f, 0.0f, 0.0f);
  const Handle<Item> power = dropUntil(itemType::bullet, beside);
  ASSERT_TRUE(power);
  EXPECT_EQ(power->sceneObject().name(), "BulletPower");
  const Handle<Item> money = dropUntil(itemType::money, beside - glm::vec3(2.4f, 0.0f, 0.0f));
  ASSERT_TRUE(money);
  run(120);
  EXPECT_FALSE(power);
  EXPECT_FALSE(money);
  EXPECT_EQ(weapon().bulletNumber, BulletNumber::Three);
  EXPECT_EQ(report.build(world)["run"]["totalMoney"], 10);

  // The next volleys leave as rows of three across the plane's X.
  const float gunX = weapon().transform().position().x;
  int sideBullets = 0;
  for (int i = 0; i < 30; ++i) {
    run(1);
    for (SceneObject* root : world.rootObjects()) {
      if (!root->activeSelf() || !root->getComponent<Bullet>()) continue;
      const float dx = root->transform().position().x - gunX;
      if (std::abs(std::abs(dx) - weapon()._distance) < 0.05f) ++sideBullets;
    }
  }
  EXPECT_GT(sideBullets, 0);
}

}  // namespace
