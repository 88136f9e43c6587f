/*
 * Measures how hard each kind of enemy hits, and that this does not depend on the damage the
 * player's own plane has been upgraded to. fire() builds a complete small battle in a new world,
 * runs it and returns the health lost and the weapon's damage. The test runs it twice for each
 * kind, with plane damage 1 and 10, and expects equal results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "FrameStepper.h"
#include "FreshFolder.h"
#include "content/templates/Arsenal.h"
#include "content/templates/Bestiary.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "player/Character.h"
#include "weapons/Weapon.h"

namespace {

struct Hits {
  std::int32_t healthLost = 0;
  std::int32_t bulletDamage = 0;
};

// A monster of `kind` facing a plane 6 units away, its weapon switched on (the monster itself
// stays still), firing for 4 s at a plane whose selected plane deals `planeDamage`.
Hits fire(const Template& kind, std::int32_t planeDamage) {
  // A new world for each call keeps bullets, pools and save data of one run out of the next, so
  // the two results differ only through planeDamage.
  World world;
  world.dataFolder().setPath(freshFolder().string());
  Character* plane = nullptr;
  Weapon* gun = nullptr;
  world.build([&] {
    GameManager& game = world.createObject("Managers").addComponent<GameManager>();
    PlayerSaveData::PlaneSaveData selected;
    selected.dmg = planeDamage;
    game.playerSaveData.planeSaveData = std::vector{selected};
    SceneObject& target = world.createObject("Plane");
    target.setTag("Player");
    target.addComponent<SphereCollider>().setRadius(0.6f);
    plane = &target.addComponent<Character>();
    // The reserve is large so that the loss over the whole run can be counted without the plane
    // dying early.
    plane->max_hp = 1000;
    Arsenal::addBulletPool(world);
    // The half turn about y points the monster from z = 6 back towards the plane at the origin.
    SceneObject& monster =
        world.instantiate(kind, {0.0f, 0.0f, 6.0f}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    gun = monster.getComponentInChildren<Weapon>();
    gun->setEnabled(true);
  });
  FrameStepper(world).frames(4 * 60);
  return {plane->max_hp - plane->hp, gun->damage};
}

TEST(Bestiary, EveryKindHitsThePlaneAlikeWhateverThePlaneUpgradedItsOwnDamageTo) {
  const std::vector<std::pair<std::string, TemplateRef>> kinds{{"drone", Bestiary::drone()},
                                                               {"fighter", Bestiary::fighter()},
                                                               {"bomber", Bestiary::bomber()},
                                                               {"saucer", Bestiary::saucer()}};
  for (const auto& [name, kind] : kinds) {
    SCOPED_TRACE(name);
    const Hits weak = fire(*kind, 1);
    const Hits strong = fire(*kind, 10);
    // Without this check, a weapon that never hit would pass the comparison below as 0 equal to 0.
    EXPECT_GT(weak.healthLost, 0) << "the plane stood in the line of fire";
    EXPECT_EQ(strong.healthLost, weak.healthLost);
    EXPECT_EQ(strong.bulletDamage, weak.bulletDamage);
    EXPECT_GE(weak.bulletDamage, 1);
  }
}

}  // namespace
