#include "content/panels/ShopPanel.h"

#include <algorithm>
#include <string>

#include "content/panels/MenuStyle.h"
#include "content/panels/ShopOffers.h"
#include "content/panels/WidgetFactory.h"
#include "content/templates/PlaneCatalogue.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "shop/ShopManager.h"

namespace {
constexpr float kSpinDegreesPerTick = 1.2f;
constexpr float kBarSeconds = 0.35f;
const glm::vec2 kBackButton{240.0f, 100.0f};
const glm::vec2 kUpgradeButton{230.0f, 110.0f};
const glm::vec2 kBar{330.0f, 34.0f};
const glm::vec2 kMaximumBar{330.0f, 12.0f};
constexpr float kRowFont = 50.0f;
constexpr float kNameHeight = 0.85f;  // the plane's name, as a share of the screen's height

// The largest value a stat reaches on any plane: the full length of that stat's bars.
template <auto table>
float highest(const std::vector<Plane>& catalogue) {
  // Starting from 0 makes an empty catalogue or an empty table give 0. With 10, 25 and 40 on one
  // plane and 30 on another, the result is 40.
  float top = 0.0f;
  for (const Plane& plane : catalogue) {
    for (const auto value : plane.*table) top = std::max(top, static_cast<float>(value));
  }
  return top;
}

// A stat's row: where it stands, how long its bars are and which of the shop's fields and
// upgrades it drives.
struct StatRow {
  const char* name;  // of its object
  TextId label;
  float height;  // share of the screen's height
  float (*barTop)(const std::vector<Plane>& catalogue);
  Handle<Text> ShopManager::*value;
  Handle<Text> ShopManager::*price;
  Handle<Slider> ShopManager::*bar;
  Handle<Slider> ShopManager::*maximumBar;
  void (ShopManager::*upgrade)();
  std::optional<std::int32_t> (ShopManager::*cost)() const;
};

const StatRow kStatRows[] = {
    {.name = "Damage",
     .label = TextId::Damage,
     .height = 0.5f,
     .barTop = highest<&Plane::AttackLevelStat>,
     .value = &ShopManager::dmgText,
     .price = &ShopManager::dmgPriceText,
     .bar = &ShopManager::dmgSlider,
     .maximumBar = &ShopManager::maxDmgSlider,
     .upgrade = &ShopManager::UpgradeDmg,
     .cost = &ShopManager::dmgUpgradePrice},
    {.name = "Health",
     .label = TextId::Health,
     .height = 0.42f,
     .barTop = highest<&Plane::HealthLevelStat>,
     .value = &ShopManager::HPText,
     .price = &ShopManager::hpPriceText,
     .bar = &ShopManager::HPSlider,
     .maximumBar = &ShopManager::maxHPSlider,
     .upgrade = &ShopManager::UpgradeHP,
     .cost = &ShopManager::hpUpgradePrice},
    {.name = "Speed",
     .label = TextId::Speed,
     .height = 0.34f,
     .barTop = highest<&Plane::SpeedLevelStat>,
     .value = &ShopManager::speedText,
     .price = &ShopManager::speedPriceText,
     .bar = &ShopManager::speedSlider,
     .maximumBar = &ShopManager::maxSpeedSlider,
     .upgrade = &ShopManager::UpgradeSpeed,
     .cost = &ShopManager::speedUpgradePrice},
};

// The shop is laid out in a column a phone's width wide, centred on a wider screen, so that on
// a landscape window a row's name, bars and upgrade button stay together.
float columnWidth(glm::vec2 screen) { return std::min(screen.x, WidgetFactory::kLayoutSize.x); }
float columnLeft(glm::vec2 screen) { return std::max(0.0f, (screen.x - WidgetFactory::kLayoutSize.x) * 0.5f); }
float columnRight(glm::vec2 screen) { return columnLeft(screen) + columnWidth(screen); }

void addStatRow(WidgetFactory& make, SceneObject& panel, ShopManager& shop, const StatRow& stat, ShopOffers& offers) {
  SceneObject& row = make.group(panel, stat.name, true, [height = stat.height](glm::vec2 screen) {
    return glm::vec2{columnLeft(screen), screen.y * height};
  });
  make.text(row, "Name", stat.label, {150.0f, 0.0f}, {240.0f, 80.0f}, kRowFont);
  shop.*stat.value = make.text(row, "Value", "", {335.0f, 0.0f}, {140.0f, 80.0f}, kRowFont);
  const Handle<Slider> bar = make.bar(row, "Bar", {605.0f, 10.0f}, kBar);
  const Handle<Slider> maximumBar = make.bar(row, "MaximumBar", {605.0f, -22.0f}, kMaximumBar);
  const float top = stat.barTop(shop.planesDB);
  for (Slider* made : {bar.get(), maximumBar.get()}) made->setMaxValue(top);
  shop.*stat.bar = bar;
  shop.*stat.maximumBar = maximumBar;
  Button& upgrade = make.button(
      row, "Upgrade", "",
      [](glm::vec2 screen) {
        return glm::vec2{columnWidth(screen) - MenuStyle::kMargin - kUpgradeButton.x * 0.5f, 0.0f};
      },
      kUpgradeButton);
  const Handle<Text> price = upgrade.sceneObject().find("Label")->getComponent<Text>();
  shop.*stat.price = price;
  offers.offers.push_back({upgrade, price, stat.cost});
  WidgetFactory::onClick<ShopManager>(upgrade, shop, [action = stat.upgrade](ShopManager& s) { (s.*action)(); });
}
}  // namespace

ShopManager& ShopPanel::build(WidgetFactory& make, SceneObject& canvas, SceneObject& persistent,
                              SceneObject& startMenu) {
  SceneObject& panel = make.group(canvas, "Shop", false);
  ShopManager& shop = persistent.addComponent<ShopManager>();
  shop.planesDB = PlaneCatalogue::planes();
  shop._roationSpeed = kSpinDegreesPerTick;
  shop.sliderTime = kBarSeconds;
  shop._leftMax = 0;
  shop._rightMax = static_cast<std::int32_t>(shop.planesDB.size()) - 1;
  shop.shopCanvas = panel;
  shop.startMenuCanvas = startMenu;

  ShopOffers& offers = panel.addComponent<ShopOffers>();
  offers.shop = shop;
  offers.unpayable = MenuStyle::kBad;
  shop.moneyText =
      make.text(panel, "Money", "$0", MenuStyle::moneyPosition(), MenuStyle::kMoneySize, MenuStyle::kLineFont);
  // A screen of its own in place of the start menu, under the menu bar; backing out of it goes Back.
  Button& back = make.button(panel, "BackButton", TextId::Back, MenuStyle::besideMoney(kBackButton), kBackButton);
  panel.addComponent<ModalPanel>().closeButton = back;
  WidgetFactory::onClick<ShopManager>(back, shop, [](ShopManager& s) { s.EndShop(); });
  shop.planeName =
      make.text(panel, "PlaneName", "", make.at(0.5f, kNameHeight), MenuStyle::kLine, MenuStyle::kTitleFont * 0.8f);

  // The arrows flank the name, above the stage: at the stage's height a narrow screen shows the
  // neighbouring planes at its edges, and a wide one beside the plane shown.
  const float arrowInset = MenuStyle::kArrowButton.x * 0.5f + 10.0f;
  Button& left = make.button(
      panel, "LeftButton", "<",
      [arrowInset](glm::vec2 screen) {
        return glm::vec2{columnLeft(screen) + arrowInset, screen.y * kNameHeight};
      },
      MenuStyle::kArrowButton);
  Button& right = make.button(
      panel, "RightButton", ">",
      [arrowInset](glm::vec2 screen) {
        return glm::vec2{columnRight(screen) - arrowInset, screen.y * kNameHeight};
      },
      MenuStyle::kArrowButton);
  shop.leftButton = left;
  shop.rightButton = right;
  WidgetFactory::onClick<ShopManager>(left, shop, [](ShopManager& s) { s.Left(); });
  WidgetFactory::onClick<ShopManager>(right, shop, [](ShopManager& s) { s.Right(); });

  make.text(
      panel, "UpgradeTitle", TextId::Upgrade,
      [](glm::vec2 screen) {
        return glm::vec2{columnRight(screen) - MenuStyle::kMargin - kUpgradeButton.x * 0.5f, screen.y * 0.555f};
      },
      {kUpgradeButton.x + 40.0f, 70.0f}, kRowFont * 0.8f);
  for (const StatRow& stat : kStatRows) addStatRow(make, panel, shop, stat, offers);

  Button& equip = make.button(panel, "EquipButton", "", make.at(0.5f, 0.22f), MenuStyle::kBigButton);
  shop.equipButton = equip;
  shop.equipText = equip.sceneObject().find("Label")->getComponent<Text>();
  offers.offers.push_back({equip, shop.equipText, &ShopManager::purchasePrice});
  WidgetFactory::onClick<ShopManager>(equip, shop, [](ShopManager& s) { s.selectPlane(); });
  return shop;
}
