#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "save/PlayerSaveData.h"
#include "shop/Plane.h"

class Button;
class Slider;
class Text;

// The plane shop of the start menu: browses the catalogue's models on the shop stage, buys and
// equips planes and upgrades the damage, health and speed of the plane shown. Every purchase,
// equip and upgrade goes straight into the game manager's save record and the save file.
class ShopManager : public Behaviour {
 public:
  static Handle<ShopManager> instance;

  std::vector<Plane> planesDB;
  float _roationSpeed = 0.0f;  // degrees per physics tick while the shop is open
  Handle<SceneObject> shopCanvas;
  Handle<SceneObject> startMenuCanvas;
  Handle<SceneObject> planes;       // model i stands 2 i along X from it; present in the start scene only
  Handle<SceneObject> stageModels;  // the start menu's scenery, hidden while shopping
  std::int32_t _id = 0;             // catalogue index of the plane shown
  Handle<Text> dmgText, HPText, speedText;
  Handle<Text> dmgPriceText, hpPriceText, speedPriceText;
  Handle<Slider> HPSlider, dmgSlider, speedSlider;
  Handle<Slider> maxHPSlider, maxDmgSlider, maxSpeedSlider;
  float sliderTime = 0.0f;
  Handle<Text> equipText;
  Handle<Text> planeName;
  Handle<Text> moneyText;
  Handle<Button> leftButton, rightButton;
  Handle<Button> equipButton;
  std::int32_t _idx = 0;  // the running carousel tween, 0 for none
  std::int32_t _leftMax = 0;
  std::int32_t _rightMax = 0;
  bool _shopping = false;
  std::vector<glm::quat> _currentRotation;

  void StartShop();
  void EndShop();
  void Left();
  void Right();
  void selectPlane();
  void UpgradeDmg();
  void UpgradeHP();
  void UpgradeSpeed();

  // What the plane shown costs to buy (nothing once bought), and what the next level of each of
  // its stats costs (nothing at the maximum): what the panel shows the money may not pay.
  std::optional<std::int32_t> purchasePrice() const;
  std::optional<std::int32_t> dmgUpgradePrice() const;
  std::optional<std::int32_t> hpUpgradePrice() const;
  std::optional<std::int32_t> speedUpgradePrice() const;

  void Check();
  void StatRefresh();
  void TweenBar(Slider& slider, float final);
  void StartPosition();   // one physics step of spinning every model while the shop is open
  void ReturnPosition();  // one physics step of turning every model back towards its start

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  void step(int direction);
  void upgraded();  // saves, then shows the new stat, price and money
  // The plane shown: its catalogue entry and its save record, or a std::out_of_range naming
  // what is missing (a save file with fewer planes than the catalogue).
  const Plane& shownPlane() const;
  PlayerSaveData::PlaneSaveData& shownRecord() const;
  void showMoney() const;
};
