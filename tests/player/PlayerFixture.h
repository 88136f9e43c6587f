#pragma once

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "controls/JoyStick.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Slider.h"
#include "player/HealthBar.h"
#include "player/Player.h"

// A challenge run in play (managers, level, state InGame) with a record of three planes, and
// the parts of a player's plane to build on it. The joystick starts at rest.
class PlayerFixture : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    JoyStick::xmag = JoyStick::zmag = 0.0f;
    enterLevel(2);
    std::vector<PlayerSaveData::PlaneSaveData> planes(3);
    for (int i = 0; i < 3; ++i) {
      planes[static_cast<std::size_t>(i)].hp = 100 + 10 * i;
      planes[static_cast<std::size_t>(i)].speed = 5.0f + static_cast<float>(i);
    }
    gameManager().playerSaveData.planeSaveData = planes;
  }

  void TearDown() override {
    JoyStick::xmag = JoyStick::zmag = 0.0f;
    FlowFixture::TearDown();
  }

  // The plane as the rig authors it: tagged "Player", body, capsule, one inactive model per
  // record, and a health bar; its first activation runs in the next frame.
  Player& makePlane(float banking = 30.0f) {
    SceneObject& bar = world.createObject("HealthBar");
    healthSlider = bar.addComponent<Slider>();
    SceneObject& plane = world.createObject("Plane");
    plane.setTag("Player");
    for (int i = 0; i < 3; ++i) {
      world.createObject("Model" + std::to_string(i), &plane.transform()).setActive(false);
    }
    plane.addComponent<Rigidbody>();
    plane.addComponent<CapsuleCollider>();
    Player& player = plane.addComponent<Player>();
    player._enemyTag = EnemeyTag::Enemy;
    player._rotation = banking;
    player.healthBar = bar.addComponent<HealthBar>();
    return player;
  }

  bool modelShown(const Player& player, std::size_t index) const {
    return player.transform().child(index).sceneObject().activeSelf();
  }

  Handle<Slider> healthSlider;
};
