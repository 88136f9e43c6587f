#include <gtest/gtest.h>

#include <vector>

#include "content/stage/StageFile.h"
#include "content/templates/PlaneCatalogue.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "enemies/Monster.h"
#include "GameScenario.h"
#include "player/DropManager.h"
#include "player/Item.h"

namespace {

// What the shop costs against what play pays. Money comes only from coins: a death drops one
// with 4 in chanceOfDropping, worth Item::kMoneyValue. The player measured here is the
// autopilot, which shoots down 11 to 22 of the stage's monsters in a win (about 100 s) and
// picks up about four coins in five of those it frees.
class Economy : public GameScenario {
 protected:
  static constexpr double kShareShotDown = 0.5;
  static constexpr double kShareCollected = 0.75;
  static constexpr double kWinsAnHour = 30.0;  // about 100 s of play and 20 s of menus each

  // The ordinary monsters of the challenge stage: those that can drop coins.
  int droppingMonsters() {
    int count = 0;
    for (const Monster* monster : world.find("Stage")->getComponentsInChildren<Monster>(true)) {
      count += !dynamic_cast<const Boss3Controller*>(monster) && !dynamic_cast<const BossPartController*>(monster);
    }
    return count;
  }
};

TEST_F(Economy, AChallengeWinPaysTheFirstUpgradeAndAnHourOfWinsTheSecondPlane) {
  ASSERT_NO_FATAL_FAILURE(enterChallengeStage());
  const int monsters = droppingMonsters();
  const std::int32_t chance = DropManager::_instance.required("the drop manager").chanceOfDropping;
  EXPECT_EQ(chance, StageFile::builtIn().drops.outOf);
  const double coinsPerDeath = 4.0 / chance;
  const double typicalWin = monsters * kShareShotDown * kShareCollected * coinsPerDeath * Item::kMoneyValue;

  const std::vector<Plane> catalogue = PlaneCatalogue::planes();
  const Plane& first = catalogue.at(0);
  const Plane& second = catalogue.at(1);
  EXPECT_GE(typicalWin, first.AttackUpgradePrice.at(0)) << monsters << " monsters, a drop chance of " << chance;
  EXPECT_GE(typicalWin, first.HealthUpgradePrice.at(0));
  EXPECT_GE(typicalWin, first.SpeedUpgradePrice.at(0));
  // Not much less, nor much more, than an hour of wins: the shop should neither stall nor be bought out.
  const double anHour = kWinsAnHour * typicalWin;
  EXPECT_GT(anHour, 0.5 * second.purchasePrice);
  EXPECT_LT(anHour, 1.5 * second.purchasePrice);
  EXPECT_GT(catalogue.at(2).purchasePrice, 2 * second.purchasePrice) << "the third plane is the long goal";
}

}  // namespace
