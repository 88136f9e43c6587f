/*
 * Drives a shop of three planes by its own calls and checks the widgets, the live save record and
 * the saved file against each other. The fixture gives the record and the catalogue the same
 * number of planes, since the index shown has to exist in both. Tests fill in the record first,
 * because the first frame already centres the equipped plane from it, and then open the shop and
 * move with Right. Slides, bars and spinning need played time, so their tests advance seconds or
 * steps before they look.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "shop/ShopManager.h"
#include "ShopFixture.h"

namespace {

using PlaneRecord = PlayerSaveData::PlaneSaveData;

// Three planes with tables that tell their entries apart; plane 0 is bought and equipped.
class Shop : public ShopFixture {
 protected:
  static constexpr std::int32_t kPrice = 500;

  void SetUp() override {
    ShopFixture::SetUp();
    record().planeSaveData = std::vector<PlaneRecord>(3);
    (*record().planeSaveData)[0].bought = true;
    for (PlaneRecord& plane : *record().planeSaveData) {
      plane.attackMaximumLevel = plane.healthMaximumLevel = plane.speedMaximumLevel = 3;
    }

    shopObject = &world.createObject("Shop");
    shop = &shopObject->addComponent<ShopManager>();
    stage = &world.createObject("Planes");
    for (int i = 0; i < 3; ++i) {
      Plane plane;
      plane.planeName = "Plane" + std::to_string(i);
      plane.purchasePrice = i == 0 ? 0 : kPrice;
      // The tables start at level 1, so level 2 of speed is the second entry, 5.5.
      plane.AttackLevelStat = {1, 2, 3};
      plane.HealthLevelStat = {10, 20, 30};
      plane.SpeedLevelStat = {5.0f, 5.5f, 6.25f};
      // Two prices serve three levels: 100 pays the step from level 1 to 2, and 200 the step from
      // 2 to 3.
      plane.AttackUpgradePrice = plane.HealthUpgradePrice = plane.SpeedUpgradePrice = {100, 200};
      SceneObject& model = world.createObject(plane.planeName, &stage->transform());
      // The models stand 2 units apart, so plane i is centred when the stage is at x = -2i: 0, -2
      // and -4.
      model.transform().setLocalPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
      plane.planeModel = model;
      shop->planesDB.push_back(plane);
    }
    shop->planes = *stage;
    shop->stageModels = world.createObject("Scenery");
    shop->shopCanvas = panel("ShopCanvas", false);
    shop->startMenuCanvas = panel("StartMenu", true);
    shop->_roationSpeed = 2.0f;
    shop->sliderTime = 0.2f;
    // The last index of the three-plane catalogue, where the right arrow has to stop.
    shop->_rightMax = 2;
    for (Handle<Text>* text : {&shop->dmgText, &shop->HPText, &shop->speedText, &shop->dmgPriceText, &shop->hpPriceText,
                               &shop->speedPriceText, &shop->equipText, &shop->planeName, &shop->moneyText}) {
      *text = world.createObject("Text").addComponent<Text>();
    }
    for (Handle<Slider>* bar : {&shop->HPSlider, &shop->dmgSlider, &shop->speedSlider, &shop->maxHPSlider,
                                &shop->maxDmgSlider, &shop->maxSpeedSlider}) {
      Slider& slider = world.createObject("Bar").addComponent<Slider>();
      slider.setMaxValue(100.0f);
      *bar = slider;
    }
    for (Handle<Button>* button : {&shop->leftButton, &shop->rightButton, &shop->equipButton}) {
      *button = world.createObject("Button").addComponent<Button>();
    }
  }

  Handle<SceneObject> panel(const char* name, bool shown) {
    SceneObject& object = world.createObject(name);
    object.setActive(shown);
    return object;
  }
  // The caller keeps i below the record's size. The reference lasts only until the vector is
  // resized or replaced.
  PlaneRecord& plane(int i) { return (*record().planeSaveData)[static_cast<std::size_t>(i)]; }
  std::string equipLabel() { return shop->equipText->text(); }
  bool equipOn() { return shop->equipButton->interactable(); }
  float stageX() { return stage->transform().position().x; }
  // Opens the shop on plane 1, which costs kPrice.
  void browseToSecond(std::int32_t money) {
    // The money goes in before the shop opens, so that the buy button is judged against it. Right
    // moves one plane on from the one shown, so this lands on plane 1 only when the shop starts
    // from plane 0.
    record().money = money;
    frames(1);
    shop->StartShop();
    shop->Right();
  }

  SceneObject* shopObject = nullptr;
  ShopManager* shop = nullptr;
  SceneObject* stage = nullptr;
};

TEST_F(Shop, FirstActivationCentresTheEquippedPlane) {
  plane(2).bought = true;
  record().selectedPlane = 2;
  frames(1);
  EXPECT_EQ(shop->_id, 2);
  // Plane 2 stands at 2 * 2 = 4 on the stage, so the stage itself goes to -4 to bring it to the
  // centre.
  EXPECT_FLOAT_EQ(stageX(), -4.0f);
  EXPECT_EQ(ShopManager::instance.get(), shop);
}

TEST_F(Shop, ASecondShopRemovesItsWholeObject) {
  SceneObject& other = world.createObject("OtherShop");
  other.addComponent<ShopManager>();
  frames(1);
  // The object itself must be gone, not just its component, and the first shop must stay the
  // instance.
  EXPECT_EQ(world.find("OtherShop"), nullptr);
  EXPECT_EQ(ShopManager::instance.get(), shop);
}

TEST_F(Shop, BuyingWithExactlyThePriceThenEquipping) {
  browseToSecond(kPrice);
  EXPECT_EQ(equipLabel(), "Buy $500");
  EXPECT_TRUE(equipOn());

  // The first press only buys: the money goes from 500 to 0, but plane 0 stays selected and the
  // button then offers to equip.
  shop->selectPlane();
  EXPECT_EQ(record().money, 0);
  EXPECT_TRUE(plane(1).bought);
  EXPECT_EQ(record().selectedPlane, 0);
  EXPECT_EQ(equipLabel(), "Equip");
  EXPECT_TRUE(equipOn());
  EXPECT_EQ(shop->moneyText->text(), "$0");
  EXPECT_TRUE(savedRecord().planeSaveData->at(1).bought);

  // The plane is owned now, so the same call equips it, after which the button has nothing left to
  // do and goes off.
  shop->selectPlane();
  EXPECT_EQ(record().selectedPlane, 1);
  EXPECT_EQ(equipLabel(), "Equipped");
  EXPECT_FALSE(equipOn());
  EXPECT_EQ(savedRecord().selectedPlane, 1);
}

TEST_F(Shop, APlaneBeyondTheMoneyCannotBeBought) {
  // One short, 499 against 500: the label still names the price, but the button is off.
  browseToSecond(kPrice - 1);
  EXPECT_EQ(equipLabel(), "Buy $500");
  EXPECT_FALSE(equipOn());
  EXPECT_FALSE(saved());  // browsing never writes
}

// The buy button is set by the last look at the money; an upgrade spends after it.
TEST_F(Shop, MoneySpentOnAnUpgradeCannotAlsoBuyThePlane) {
  browseToSecond(kPrice + 50);
  // The button going off further down proves something only if it was on before the upgrade.
  ASSERT_TRUE(equipOn());
  shop->UpgradeDmg();  // 100 of the 550
  EXPECT_FALSE(equipOn());

  // The direct call does not pass through the disabled button, so the purchase itself has to
  // compare the 450 left with the price of 500.
  shop->selectPlane();
  EXPECT_EQ(record().money, kPrice + 50 - 100);
  EXPECT_FALSE(plane(1).bought);
  EXPECT_EQ(equipLabel(), "Buy $500");
}

// A save that fails (here no folder can be made for it) keeps the upgrade with the player until
// the next save, as a run's money is kept: the panel shows what was bought and what is left.
TEST_F(Shop, AnUpgradeWhoseSaveFailsIsShownAsBought) {
  browseToSecond(kPrice + 50);
  // A plain file stands where a folder is needed, so the path below it cannot be created.
  std::ofstream(dataDir / "file") << "in the way";
  world.dataFolder().setPath((dataDir / "file" / "folder").string());
  EXPECT_ANY_THROW(shop->UpgradeDmg());
  // The record is charged although the save threw: 550 - 100 = 450. Damage shows its level 2
  // value, and the price is already that of the next step.
  EXPECT_EQ(record().money, kPrice + 50 - 100);
  EXPECT_EQ(shop->moneyText->text(), "$450");
  EXPECT_EQ(shop->dmgText->text(), "2");
  EXPECT_EQ(shop->dmgPriceText->text(), "200");
  EXPECT_FALSE(equipOn());  // the 450 left no longer buys the plane
}

// Each stat climbs its own table and prices; the plane shown is upgraded, bought or not.
TEST_F(Shop, UpgradesClimbTheTablesUntilTheMaximum) {
  // Pointers to members let one loop run the same checks on each stat: the widgets are picked out
  // of the live shop by them.
  struct Stat {
    const char* name;
    std::function<void(ShopManager&)> upgrade;
    Handle<Text> ShopManager::*price;
    Handle<Text> ShopManager::*value;
    std::vector<std::string> values;  // shown at levels 1, 2, 3
  };
  const std::vector<Stat> stats{
      {"damage",
       [](ShopManager& s) { s.UpgradeDmg(); },
       &ShopManager::dmgPriceText,
       &ShopManager::dmgText,
       {"1", "2", "3"}},
      {"health",
       [](ShopManager& s) { s.UpgradeHP(); },
       &ShopManager::hpPriceText,
       &ShopManager::HPText,
       {"10", "20", "30"}},
      {"speed",
       [](ShopManager& s) { s.UpgradeSpeed(); },
       &ShopManager::speedPriceText,
       &ShopManager::speedText,
       {"5", "5.5", "6.25"}},
  };
  for (const Stat& stat : stats) {
    SCOPED_TRACE(stat.name);
    // A new record drops the levels gained in the pass before. The starting stats equal the first
    // table entries, so the first texts are those of level 1.
    plane(1) = PlaneRecord();
    plane(1).dmg = 1;
    plane(1).hp = 10;
    plane(1).speed = 5.0f;
    plane(1).attackMaximumLevel = plane(1).healthMaximumLevel = plane(1).speedMaximumLevel = 3;
    // 250 pays the first step of 100 and leaves 150, which is too little for the second.
    browseToSecond(250);
    // Held by reference, so each later text() reads what the widget shows at that moment.
    const Text& price = *(shop->*stat.price);
    const Text& value = *(shop->*stat.value);
    EXPECT_EQ(price.text(), "100");
    EXPECT_EQ(value.text(), stat.values[0]);

    stat.upgrade(*shop);
    EXPECT_EQ(value.text(), stat.values[1]);
    EXPECT_EQ(price.text(), "200");
    EXPECT_EQ(record().money, 150);
    EXPECT_EQ(savedRecord().money, 150);

    stat.upgrade(*shop);  // 150 is short of 200
    EXPECT_EQ(value.text(), stat.values[1]);
    EXPECT_EQ(record().money, 150);

    // Enough for the last step: 1000 - 200 = 800, a sum the call at the maximum must then leave
    // alone.
    record().money = 1000;
    stat.upgrade(*shop);
    EXPECT_EQ(value.text(), stat.values[2]);
    EXPECT_EQ(record().money, 800);
    EXPECT_EQ(price.text(), "200");  // at the maximum the last price stays

    // With the earlier file gone, a file found after the next call could only come from a save
    // made at the maximum level.
    std::filesystem::remove(savePath());
    stat.upgrade(*shop);
    EXPECT_EQ(record().money, 800);
    EXPECT_FALSE(saved());
    // Closing goes back to the equipped plane 0, so the single Right of the next pass lands on
    // plane 1 again.
    shop->EndShop();
  }
  // Speed is the last pass and its record is not replaced afterwards, so its final level and stat
  // can still be read here.
  EXPECT_EQ(plane(1).speedCurrentLevel, 3);
  EXPECT_FLOAT_EQ(plane(1).speed, 6.25f);
}

TEST_F(Shop, BarsGrowToTheStatsOverTheSliderTime) {
  plane(0).hp = 20;
  plane(0).hpMaximum = 30;
  frames(1);
  // The slider time is 0.2 s, so 0.1 s leaves the bar strictly between 0 and 20. The further 0.15
  // s goes past the end, where the bars must rest on the exact stats.
  seconds(0.1f);
  EXPECT_GT(shop->HPSlider->value(), 0.0f);
  EXPECT_LT(shop->HPSlider->value(), 20.0f);
  seconds(0.15f);
  EXPECT_FLOAT_EQ(shop->HPSlider->value(), 20.0f);
  EXPECT_FLOAT_EQ(shop->maxHPSlider->value(), 30.0f);
}

TEST_F(Shop, ArrowsStopAtTheCatalogueEnds) {
  frames(1);
  shop->StartShop();
  EXPECT_FALSE(shop->leftButton->interactable());
  EXPECT_TRUE(shop->rightButton->interactable());
  shop->Right();
  EXPECT_TRUE(shop->leftButton->interactable());
  shop->Right();
  EXPECT_FALSE(shop->rightButton->interactable());
  EXPECT_EQ(shop->planeName->text(), "Plane2");
}

TEST_F(Shop, ASecondArrowPressRestartsTheSlideFromWhereTheStageIs) {
  frames(1);
  shop->StartShop();
  shop->Right();
  // Half of a 0.3 s move, so the stage is between plane 0's place at 0 and plane 1's at -2.
  seconds(0.15f);
  const float halfway = stageX();
  EXPECT_LT(halfway, 0.0f);
  EXPECT_GT(halfway, -2.0f);
  shop->Right();
  frames(1);
  EXPECT_LE(stageX(), halfway);  // no jump back to the first move's path
  // With the single frame before it, about 0.217 s of the new move has passed, short of 0.3. The
  // last 0.15 s makes that about 0.367, and the stage is at rest on plane 2.
  seconds(0.2f);
  EXPECT_GT(stageX(), -4.0f);  // a fresh 0.3 s move, not the rest of the first
  seconds(0.15f);
  EXPECT_FLOAT_EQ(stageX(), -4.0f);
}

TEST_F(Shop, OpeningAndClosingSwapThePanelsAndTheStage) {
  record().money = 42;
  frames(1);
  shop->StartShop();
  EXPECT_TRUE(shop->shopCanvas->activeSelf());
  EXPECT_FALSE(shop->startMenuCanvas->activeSelf());
  EXPECT_FALSE(ui->lvlSelectUI->activeSelf());
  EXPECT_FALSE(shop->stageModels->activeSelf());
  seconds(0.6f);
  EXPECT_FLOAT_EQ(stage->transform().position().y, -0.4f);

  // Two planes away from the equipped one, so that EndShop has an index to put back and the stage
  // a distance to slide.
  shop->Right();
  shop->Right();
  record().money = 7;  // as a purchase would leave it
  shop->EndShop();
  EXPECT_EQ(shop->_id, 0);
  EXPECT_FALSE(shop->shopCanvas->activeSelf());
  EXPECT_TRUE(shop->startMenuCanvas->activeSelf());
  EXPECT_TRUE(ui->lvlSelectUI->activeSelf());
  EXPECT_TRUE(shop->stageModels->activeSelf());
  EXPECT_EQ(ui->moneyText->text(), "$7");
  seconds(0.6f);
  EXPECT_FLOAT_EQ(stageX(), 0.0f);
  EXPECT_FLOAT_EQ(stage->transform().position().y, 0.0f);
}

// The turning is done in the physics step itself: no routine is left waiting after any step.
TEST_F(Shop, ModelsSpinWhileOpenAndTurnBackWhenClosed) {
  frames(1);
  const Transform& model = shop->planesDB[1].planeModel->transform();
  shop->StartShop();
  seconds(0.2f);                                    // ten physics ticks of 2 degrees
  EXPECT_NEAR(model.eulerAngles().y, 20.0f, 2.1f);  // a tick more or less by the frame phase
  // A frame of exactly one physics step, so the routines are counted right after a step has run.
  steps(1);
  EXPECT_EQ(world.routines().runningCount(), 0u);
  shop->EndShop();
  seconds(1.0f);
  const float back = model.eulerAngles().y;
  // Angles wrap at 360, so a model a hair short of zero reads as nearly 360: both ends count as
  // turned back.
  EXPECT_TRUE(back < 0.5f || back > 359.5f) << back;
  steps(1);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(Shop, ASaveRecordWithoutThePlaneShownIsAnErrorNotAReadPastTheEnd) {
  // Records remain for planes 0 and 1 while the catalogue has three. The first Right still finds
  // its record; the second asks for index 2 and must throw.
  record().planeSaveData->resize(2);
  frames(1);
  shop->Right();
  EXPECT_THROW(shop->Right(), std::out_of_range);
}

}  // namespace
