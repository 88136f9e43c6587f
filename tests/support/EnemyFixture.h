#pragma once

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "enemies/Monster.h"
#include "enemies/MonsterAIController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/MeshRenderer.h"
#include "player/DropManager.h"
#include "player/Item.h"

// A challenge run in play with a drop manager, and monsters to build on it. Frames last one
// physics step (`steps`), so every frame runs exactly one step.
class EnemyFixture : public FlowFixture {
 public:
  inline static const Material kNormalLook{"Normal", {1.0f, 1.0f, 1.0f, 1.0f}};

 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    enterLevel(2);
    drops = &world.createObject("DropManager").addComponent<DropManager>();
    for (std::size_t i = 0; i < drops->dropItems.size(); ++i) {
      drops->dropItems[i] = MakeTemplate("Pickup" + std::to_string(i), [](SceneObject& root) {
        root.setTag("Pickup");
        root.addComponent<SphereCollider>().setRadius(0.5f);
        root.addComponent<Item>();
      });
    }
  }

  // A monster of type T at `at` facing `heading` degrees, with its look and a death effect child;
  // enabled unless told otherwise (stage monsters wait switched off).
  template <class T = Monster>
  T& monster(const glm::vec3& at = {0.0f, 0.0f, 0.0f}, float heading = 0.0f, bool enabled = true) {
    T* made = nullptr;
    world.build([&] {
      SceneObject& o = world.createObject("Monster");
      o.setTag("Enemy");
      o.transform().setPosition(at);
      o.transform().setEulerAngles({0.0f, heading, 0.0f});
      o.addComponent<Rigidbody>();
      o.addComponent<MeshRenderer>(std::vector<Material>{kNormalLook});
      o.addComponent<SphereCollider>().setRadius(0.5f);
      SceneObject& effect = world.createObject("Explosion", &o.transform());
      effect.setActive(false);
      made = &o.addComponent<T>();
      made->max_hp = 10;
      made->score = 25;
      made->ps = effect;
      made->setEnabled(enabled);
    });
    return *made;
  }

  DropManager* drops = nullptr;
};
