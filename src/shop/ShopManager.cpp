/*
 * Runs the plane shop: it slides a row of models past the view, shows the stats and prices of the
 * chosen one, and spends money on planes and upgrades. _id ties this together, since shownPlane
 * and shownRecord use it as one index into both the catalogue and the save record, so the two
 * lists must keep the same order. Stepping and upgrading change the state first, then run Check
 * and StatRefresh, which redraw from it. Purchases and upgrades alter the game manager's record in
 * memory before SaveData is called. _shopping decides whether physics steps spin the models or
 * turn them back.
 */
#include "shop/ShopManager.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Slider.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Text.h"

Handle<ShopManager> ShopManager::instance;

namespace {
using PlaneRecord = PlayerSaveData::PlaneSaveData;

constexpr float kModelSpacing = 2.0f;  // model i stands this far times i along X from `planes`
constexpr float kCarouselSeconds = 0.3f;
constexpr float kStageSeconds = 0.5f;
constexpr float kShoppingHeight = -0.4f;
constexpr float kReturnFactor = 0.1f;  // share of the way back to the starting rotation per step

// One upgradable stat: where its levels, prices and values live.
template <class Value>
struct StatTrack {
  // Pointers to members, applied as record.*stat.currentLevel or plane.*stat.prices, so that
  // nextPrice and upgrade are written once for all three stats.
  std::int32_t PlaneRecord::*currentLevel;
  std::int32_t PlaneRecord::*maximumLevel;
  std::vector<std::int32_t> Plane::*prices;
  std::vector<Value> Plane::*stats;
  // Value is the type of both the stat table and this field, so an entry goes into the record
  // without conversion: an integer for attack and health, a float for speed.
  Value PlaneRecord::*value;
};

constexpr StatTrack<std::int32_t> kAttack{&PlaneRecord::attackCurrentLevel, &PlaneRecord::attackMaximumLevel,
                                          &Plane::AttackUpgradePrice, &Plane::AttackLevelStat, &PlaneRecord::dmg};
constexpr StatTrack<std::int32_t> kHealth{&PlaneRecord::healthCurrentLevel, &PlaneRecord::healthMaximumLevel,
                                          &Plane::HealthUpgradePrice, &Plane::HealthLevelStat, &PlaneRecord::hp};
constexpr StatTrack<float> kSpeed{&PlaneRecord::speedCurrentLevel, &PlaneRecord::speedMaximumLevel,
                                  &Plane::SpeedUpgradePrice, &Plane::SpeedLevelStat, &PlaneRecord::speed};

// Entry `index` of an authored table; a level in the save record that the table does not
// cover is an error the engine logs, never a read past the end.
template <class Value>
Value entry(const std::vector<Value>& table, std::int32_t index, const char* what) {
  // A level of 0 or below arrives from nextPrice as a negative index, because it subtracts 1, and
  // is refused like one past the end.
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
    throw std::out_of_range(fmt::format("{} has no entry {} ({} entries)", what, index, table.size()));
  }
  return table[static_cast<std::size_t>(index)];
}

// The price of the next level of a stat below its maximum, else nothing.
template <class Value>
std::optional<std::int32_t> nextPrice(const StatTrack<Value>& stat, const Plane& plane, const PlaneRecord& record) {
  // Levels count from 1: at level 3 of 10 the price read is entry 2, and at level 10 there is no
  // price.
  const std::int32_t level = record.*stat.currentLevel;
  if (level >= record.*stat.maximumLevel) return std::nullopt;
  return entry(plane.*stat.prices, level - 1, "the upgrade price table");
}

// Raises the stat one level if there is a level to go and the money for it.
template <class Value>
bool upgrade(const StatTrack<Value>& stat, const Plane& plane, PlaneRecord& record, std::int32_t& money) {
  // The panel's price texts use nextPrice too, so a change to the price rule belongs there. Money
  // equal to the price is enough.
  const std::optional<std::int32_t> price = nextPrice(stat, plane, record);
  if (!price || money < *price) return false;
  const std::int32_t level = record.*stat.currentLevel;
  // The new value is read before the level or the money changes, so a stat table that is too short
  // throws with the record untouched. Going from level 3 to 4, the price came from entry 2 and the
  // value comes from entry 3.
  record.*stat.value = entry(plane.*stat.stats, level, "the stat table");
  record.*stat.currentLevel = level + 1;
  money -= *price;
  return true;
}

void showPrice(Text& text, const std::optional<std::int32_t>& price) {
  if (price) text.setText(fmt::format("{}", *price));  // at the maximum the last price stays
}

GameManager& gameManager() { return GameManager::_instance.required("the game manager"); }
PlayerSaveData& saveRecord() { return gameManager().playerSaveData; }
UIManager& interfaceManager() { return UIManager::_instance.required("the interface manager"); }

// Normalized linear interpolation along the shorter way round.
glm::quat towards(const glm::quat& from, glm::quat to, float t) {
  // q and -q are the same rotation, but with a negative dot product the blend would go the long
  // way round, so the sign is flipped.
  if (glm::dot(from, to) < 0.0f) to = -to;
  // A weighted sum of two unit quaternions is generally shorter than 1, and a rotation needs unit
  // length.
  return glm::normalize(from * (1.0f - t) + to * t);
}
}  // namespace

void ShopManager::awake() {
  // A second shop destroys its own scene object and returns before it can replace the handle the
  // first one set.
  if (instance && instance.get() != this) {
    world().destroy(sceneObject());
    return;
  }
  instance = this;
}

void ShopManager::start() {
  Check();
  StatRefresh();
  _currentRotation.clear();
  for (const Plane& plane : planesDB) {
    const SceneObject* model = plane.planeModel.get();
    // A plane without a model still gets an entry, the identity rotation, so that index i here
    // keeps matching planesDB[i] in ReturnPosition.
    _currentRotation.push_back(model ? model->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  const std::int32_t selected = saveRecord().selectedPlane;
  if (SceneObject* stage = planes.get()) {
    const glm::vec3 at = stage->transform().position();
    // The whole row moves, not the model: with plane 3 selected the row goes to x = -6, and model
    // 3, standing 6 along from it, ends at x = 0.
    stage->transform().setPosition({-kModelSpacing * static_cast<float>(selected), at.y, at.z});
  }
  _id = selected;
}

// The turning is a physics step's work, done in the step: nothing waits for a later frame.
void ShopManager::fixedUpdate() {
  if (_shopping) {
    StartPosition();
  } else {
    ReturnPosition();
  }
}

void ShopManager::StartPosition() {
  for (const Plane& plane : planesDB) {
    if (SceneObject* model = plane.planeModel.get()) model->transform().rotate({0.0f, 1.0f, 0.0f}, _roationSpeed);
  }
}

void ShopManager::ReturnPosition() {
  // Both sizes bound the loop because planesDB is public and may be longer than the list of
  // rotations taken in start().
  for (std::size_t i = 0; i < planesDB.size() && i < _currentRotation.size(); ++i) {
    if (SceneObject* model = planesDB[i].planeModel.get()) {
      Transform& turn = model->transform();
      // Each step covers a tenth of what is left, so the turn slows as it nears its goal: a gap of
      // 50 degrees is about 45 after one step and about 40.5 after two.
      turn.setRotation(towards(turn.rotation(), _currentRotation[i], kReturnFactor));
    }
  }
}

const Plane& ShopManager::shownPlane() const {
  if (_id < 0 || static_cast<std::size_t>(_id) >= planesDB.size()) {
    throw std::out_of_range(fmt::format("the shop has no plane {} ({} in the catalogue)", _id, planesDB.size()));
  }
  return planesDB[static_cast<std::size_t>(_id)];
}

// The reference points into the game manager's save record, so writing through it changes what is
// saved; it must not be kept across anything that resizes the plane list. A record without a list
// counts as 0 planes, so any index throws.
PlayerSaveData::PlaneSaveData& ShopManager::shownRecord() const {
  std::optional<std::vector<PlaneRecord>>& records = saveRecord().planeSaveData;
  const std::size_t count = records ? records->size() : 0;
  if (_id < 0 || static_cast<std::size_t>(_id) >= count) {
    throw std::out_of_range(fmt::format("the save record has no plane {} ({} planes)", _id, count));
  }
  return (*records)[static_cast<std::size_t>(_id)];
}

void ShopManager::showMoney() const {
  moneyText.required("the shop's money text").setText(fmt::format("${}", saveRecord().money));
}

void ShopManager::Check() {
  // Only equality with an end is tested, and step does not clamp _id, so _leftMax and _rightMax
  // have to be the first and last indices that may be shown.
  leftButton.required("the shop's left arrow").setInteractable(_id != _leftMax);
  rightButton.required("the shop's right arrow").setInteractable(_id != _rightMax);
  const Plane& plane = shownPlane();
  const PlaneRecord& record = shownRecord();
  Button& button = equipButton.required("the buy/equip button");
  Text& label = equipText.required("the buy/equip label");
  if (record.bought) {
    const bool equipped = saveRecord().selectedPlane == _id;
    button.setInteractable(!equipped);
    label.follow(TextTable::source(equipped ? TextId::Equipped : TextId::Equip));
  } else {
    label.follow(TextTable::formatted(TextId::BuyFor, plane.purchasePrice));  // what the button does, and for how much
    // Exact money is enough: at a price of 500, having 500 enables the button and 499 does not.
    button.setInteractable(saveRecord().money >= plane.purchasePrice);
  }
}

void ShopManager::StatRefresh() {
  const Plane& plane = shownPlane();
  const PlaneRecord& record = shownRecord();
  showMoney();
  planeName.required("the plane name text").setText(plane.planeName);
  dmgText.required("the damage text").setText(fmt::format("{}", record.dmg));
  HPText.required("the health text").setText(fmt::format("{}", record.hp));
  // Seven significant digits hide the rounding tail of a float, so 0.1 shows as 0.1 and not as a
  // long fraction.
  speedText.required("the speed text").setText(fmt::format("{:.7g}", record.speed));
  TweenBar(HPSlider.required("the health bar"), static_cast<float>(record.hp));
  TweenBar(dmgSlider.required("the damage bar"), static_cast<float>(record.dmg));
  TweenBar(speedSlider.required("the speed bar"), record.speed);
  // The maximum bars take the record's own maximum fields, not the last entry of the plane's stat
  // table.
  TweenBar(maxHPSlider.required("the maximum health bar"), static_cast<float>(record.hpMaximum));
  TweenBar(maxDmgSlider.required("the maximum damage bar"), static_cast<float>(record.attackMaximum));
  TweenBar(maxSpeedSlider.required("the maximum speed bar"), record.speedMaximum);
  showPrice(dmgPriceText.required("the damage price text"), dmgUpgradePrice());
  showPrice(hpPriceText.required("the health price text"), hpUpgradePrice());
  showPrice(speedPriceText.required("the speed price text"), speedUpgradePrice());
}

std::optional<std::int32_t> ShopManager::purchasePrice() const {
  if (shownRecord().bought) return std::nullopt;
  return shownPlane().purchasePrice;
}

std::optional<std::int32_t> ShopManager::dmgUpgradePrice() const {
  return nextPrice(kAttack, shownPlane(), shownRecord());
}

std::optional<std::int32_t> ShopManager::hpUpgradePrice() const {
  return nextPrice(kHealth, shownPlane(), shownRecord());
}

std::optional<std::int32_t> ShopManager::speedUpgradePrice() const {
  return nextPrice(kSpeed, shownPlane(), shownRecord());
}

void ShopManager::TweenBar(Slider& slider, float final) {
  // The callback runs on later frames, so it holds a handle by value and looks the slider up each
  // time; a captured reference could outlive the slider.
  const Handle<Slider> bar(slider);
  world().tweens().value(sceneObject(), slider.value(), final, sliderTime, [bar](float value) {
    if (Slider* target = bar.get()) target->setValue(value);
  });
}

void ShopManager::step(int direction) {
  // Two tweens on the row's X would pull it to different places, so the previous slide is
  // cancelled first.
  if (_idx != 0) world().tweens().cancel(_idx);
  _id += direction;
  // The target comes from _id, not from where the row is now, so a quick second press still lands
  // exactly: stepping from 1 to 2 aims at x = -4 even in mid-slide.
  _idx = world()
             .tweens()
             .moveX(planes.required("the shop's planes"), -kModelSpacing * static_cast<float>(_id), kCarouselSeconds)
             .setEase(Ease::InOutQuint)
             .id();
  Check();
  StatRefresh();
}

void ShopManager::Right() { step(1); }
void ShopManager::Left() { step(-1); }

// Buying and equipping take two presses: a purchase marks the plane bought and relabels the
// button, and the next press selects it.
void ShopManager::selectPlane() {
  PlayerSaveData& save = saveRecord();
  PlaneRecord& record = shownRecord();
  Button& button = equipButton.required("the buy/equip button");
  Text& label = equipText.required("the buy/equip label");
  if (record.bought) {
    save.selectedPlane = _id;
    button.setInteractable(false);
    label.follow(TextTable::source(TextId::Equipped));
  } else {
    const std::int32_t price = shownPlane().purchasePrice;
    // The button may still be on from before an upgrade spent the money: never go below zero.
    if (save.money < price) {
      // Check brings the button back in line with the money; nothing was changed, so the save is
      // skipped.
      Check();
      return;
    }
    save.money -= price;
    record.bought = true;
    label.follow(TextTable::source(TextId::Equip));
  }
  showMoney();
  gameManager().SaveData();
}

void ShopManager::UpgradeDmg() {
  // The money is passed by reference, so upgrade pays from the record itself. The redraw and the
  // save follow only if a level was gained.
  if (upgrade(kAttack, shownPlane(), shownRecord(), saveRecord().money)) upgraded();
}

void ShopManager::UpgradeHP() {
  if (upgrade(kHealth, shownPlane(), shownRecord(), saveRecord().money)) upgraded();
}

void ShopManager::UpgradeSpeed() {
  if (upgrade(kSpeed, shownPlane(), shownRecord(), saveRecord().money)) upgraded();
}

void ShopManager::upgraded() {
  Check();  // the money left may no longer buy the plane shown
  StatRefresh();
  gameManager().SaveData();  // last: a save that fails keeps the upgrade, and the panel shows it
}

void ShopManager::StartShop() {
  Check();
  interfaceManager().creditMenu.required("the credits menu").setActive(false);
  stageModels.required("the stage scenery").setActive(false);
  world()
      .tweens()
      .moveY(planes.required("the shop's planes"), kShoppingHeight, kStageSeconds)
      .setEase(Ease::InOutQuint);
  _shopping = true;
  shopCanvas.required("the shop panel").setActive(true);
  startMenuCanvas.required("the start menu").setActive(false);
  interfaceManager().lvlSelectUI.required("the stage selection").setActive(false);
  StatRefresh();
}

// Leaves the row on the equipped plane, not on the one last viewed: viewing 4 with 1 equipped
// slides it to x = -2 and sets _id to 1. StartShop redraws the panel for that plane on the next
// visit.
void ShopManager::EndShop() {
  UIManager& ui = interfaceManager();
  ui.creditMenu.required("the credits menu").setActive(false);
  stageModels.required("the stage scenery").setActive(true);
  SceneObject& stage = planes.required("the shop's planes");
  const std::int32_t selected = saveRecord().selectedPlane;
  world().tweens().moveX(stage, -kModelSpacing * static_cast<float>(selected), kStageSeconds).setEase(Ease::InOutQuint);
  _id = selected;
  world().tweens().moveY(stage, 0.0f, kStageSeconds).setEase(Ease::InOutQuint);
  // From here fixedUpdate calls ReturnPosition, which eases the models back to the rotations
  // stored in start().
  _shopping = false;
  startMenuCanvas.required("the start menu").setActive(true);
  shopCanvas.required("the shop panel").setActive(false);
  ui.lvlSelectUI.required("the stage selection").setActive(true);
  ui.StartMenuRefresh();  // the menu's money text shows what the shop left
}
