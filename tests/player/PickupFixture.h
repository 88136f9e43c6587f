#pragma once

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/DropManager.h"
#include "player/Item.h"
#include "weapons/Weapon.h"

// A challenge run in play with a plane tagged "Player" at the origin (body, trigger sphere of
// radius 0.5, a weapon on a child, not yet switched on) and a drop manager whose templates
// make pickups tagged "Pickup" and named after the kind they are authored as.
class PickupFixture : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    enterLevel(2);
    world.build([&] {
      SceneObject& plane = world.createObject("Plane");
      plane.setTag("Player");
      plane.addComponent<Rigidbody>();
      plane.addComponent<SphereCollider>().setRadius(0.5f);
      SceneObject& gun = world.createObject("Gun", &plane.transform());
      weapon = &gun.addComponent<Weapon>();
      weapon->setEnabled(false);
      drops = &world.createObject("Drops").addComponent<DropManager>();
      drops->dropItems = {pickupTemplate("Money"), pickupTemplate("Snack"), pickupTemplate("Bullet")};
    });
  }

  static TemplateRef pickupTemplate(const std::string& name) {
    return MakeTemplate(name, [](SceneObject& root) {
      root.setTag("Pickup");
      root.addComponent<SphereCollider>().setRadius(0.25f);
      root.addComponent<Item>().itemtype = itemType::snack;  // the drop manager decides
    });
  }

  // A pickup of `kind` made straight from a template at `at`, as the drop manager makes them.
  Item& pickup(itemType kind, const glm::vec3& at) {
    SceneObject& made = world.instantiate(*pickupTemplate("Pickup"), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Item& item = *made.getComponent<Item>();
    item.itemtype = kind;
    return item;
  }

  std::vector<SceneObject*> pickups() const { return world.findAllWithTag("Pickup"); }

  Weapon* weapon = nullptr;
  DropManager* drops = nullptr;
};
