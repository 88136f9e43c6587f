/*
 * Lets a plane with skills touch a snack placed beside it and checks the charge count, the logged
 * amount and the skill buttons, both with no skill running and during one.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "player/Item.h"

namespace {

// Snack pickups touching a plane that has its skills.
class SnackPickup : public SkillFixture {
 protected:
  Handle<Item> snackBeside() {
    SceneObject& made = world.createObject("Snack");
    made.transform().setPosition({0.0f, 0.0f, 0.2f});
    made.addComponent<SphereCollider>().setRadius(0.25f);
    Item& item = made.addComponent<Item>();
    item.itemtype = itemType::snack;
    return item;
  }
  void collectOne() {
    // The handle turns false once the item is destroyed, which makes it the proof of pickup.
    const Handle<Item> snack = snackBeside();
    frames(2);
    EXPECT_FALSE(snack);  // consumed either way
  }
};

TEST_F(SnackPickup, EachSnackAddsAChargeAndWakesTheSkillButtons) {
  collectOne();
  collectOne();
  EXPECT_EQ(skill->Snack(), 2);
  EXPECT_TRUE(Log::contains("Check skill amount = 2"));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(interactable(i));
}

TEST_F(SnackPickup, ASnackCollectedWhileASkillRunsIsLost) {
  collectOne();
  plane->Skill2();
  // Drops the log so far, so the amount found below comes from the second pickup.
  Log::clearCapture();
  collectOne();
  EXPECT_EQ(skill->Snack(), 0);
  EXPECT_TRUE(Log::contains("Check skill amount = 0"));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(interactable(i));
}

}  // namespace
