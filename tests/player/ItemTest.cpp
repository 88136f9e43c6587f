/*
 * Checks a pickup from its drift towards the plane to its effect when touched. While the game is
 * in play it spins and is drawn level towards the plane, more strongly the closer it is. Contact
 * with the plane applies its kind, a wider volley or money for the run, and removes it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PickupFixture.h"

namespace {

using Pickup = PickupFixture;

TEST_F(Pickup, MagnetBarelyMovesAFarPickupAndSnapsANearOneOntoThePlane) {
  world.findWithTag("Player")->getComponent<SphereCollider>()->setEnabled(false);  // watch it, not collect it
  Item& far = pickup(itemType::money, {10.0f, 0.0f, 0.0f});
  Item& near = pickup(itemType::money, {0.0f, 0.0f, 0.3f});
  world.runFrame(kFrame);
  // The pull in one frame is the level offset times 0.1 / distance squared: 10 * 0.1 / 100 = 0.01.
  EXPECT_NEAR(far.transform().position().x, 10.0f - 0.01f, 1e-5f);
  // At 0.3 the factor is 0.1 / 0.09, above 1, which would overshoot; it lands exactly on the plane
  // instead.
  EXPECT_NEAR(glm::distance(near.transform().position(), glm::vec3(0.0f)), 0.0f, 1e-6f);
}

TEST_F(Pickup, PickupOffThePlanesHeightKeepsItAndTheVerticalGapSlowsIt) {
  Item& high = pickup(itemType::money, {0.0f, 3.0f, 4.0f});  // 5 units away, 4 of them level
  world.runFrame(kFrame);
  const glm::vec3 at = high.transform().position();
  EXPECT_FLOAT_EQ(at.y, 3.0f);
  // The divisor is the full distance squared, 3 * 3 + 4 * 4 = 25; the level distance alone would
  // give 16 and a faster pull.
  EXPECT_NEAR(at.z, 4.0f - 4.0f * 0.1f / 25.0f, 1e-5f);
  frames(2000);
  EXPECT_NEAR(high.transform().position().z, 0.0f, 0.05f);  // right above the plane, at last
  EXPECT_FLOAT_EQ(high.transform().position().y, 3.0f);
}

TEST_F(Pickup, SpinsSeventyDegreesASecondAndStandsStillOutOfPlay) {
  Item& item = pickup(itemType::money, {20.0f, 0.0f, 0.0f});
  frames(30);  // half a second
  // 70 degrees a second for half a second.
  EXPECT_NEAR(item.transform().eulerAngles().y, 35.0f, 1e-2f);
  gameManager().gameState = GameState::Pause;
  const glm::vec3 at = item.transform().position();
  frames(30);
  EXPECT_EQ(item.transform().position(), at);
  EXPECT_NEAR(item.transform().eulerAngles().y, 35.0f, 1e-2f);
}

TEST_F(Pickup, PickupFirstActiveOutOfPlayNeverFindsThePlane) {
  gameManager().gameState = GameState::Pause;
  Item& item = pickup(itemType::money, {5.0f, 0.0f, 0.0f});
  world.runFrame(kFrame);
  gameManager().gameState = GameState::InGame;
  frames(10);
  // The plane is looked up only when the pickup first becomes active, and that lookup is not
  // repeated when play resumes. Without it there is no pull, which would be 0.02 a frame from
  // here.
  EXPECT_FALSE(item.player);
  EXPECT_FLOAT_EQ(item.transform().position().x, 5.0f);
}

TEST_F(Pickup, BulletPickupsWidenTheVolleyOneStepUpToNine) {
  const BulletNumber steps[] = {BulletNumber::Three, BulletNumber::Five, BulletNumber::Seven, BulletNumber::Nine,
                                BulletNumber::Nine};
  for (BulletNumber expected : steps) {
    // Held by handle, since the pickup is destroyed and a reference to it would dangle.
    const Handle<Item> item = pickup(itemType::bullet, {0.0f, 0.0f, 0.2f});
    world.runFrame(kFrame);  // touches the plane at the first step
    world.runFrame(kFrame);
    EXPECT_FALSE(item);  // consumed, even at Nine
    EXPECT_EQ(weapon->bulletNumber, expected);
  }
}

TEST_F(Pickup, MoneyAddsTenToTheRunOncePerPickupEvenOnTwoContactsInOneStep) {
  // Each pickup now overlaps two colliders of the plane and can report two contacts before it is
  // removed. Paid once each they give 5 + 10 + 10 = 25; paid per contact it would be 45.
  world.findWithTag("Player")->addComponent<SphereCollider>().setRadius(0.7f);  // a second volume
  level().totalMoney = 5;
  pickup(itemType::money, {0.0f, 0.0f, 0.2f});
  pickup(itemType::money, {0.2f, 0.0f, 0.0f});
  world.runFrame(kFrame);
  world.runFrame(kFrame);
  EXPECT_EQ(level().totalMoney, 25);
  EXPECT_TRUE(pickups().empty());
}

TEST_F(Pickup, OnlyThePlaneCollects) {
  SceneObject& monster = world.createObject("Monster");
  monster.setTag("Enemy");
  monster.transform().setPosition({30.0f, 0.0f, 0.0f});
  monster.addComponent<Rigidbody>();
  // With a body and a sphere of the plane's own size right on the pickup, only the tag sets the
  // monster apart.
  monster.addComponent<SphereCollider>().setRadius(0.5f);
  gameManager().gameState = GameState::Pause;  // keep it from floating away
  pickup(itemType::money, {30.0f, 0.0f, 0.0f});
  world.runFrame(kFrame);
  world.runFrame(kFrame);
  EXPECT_EQ(pickups().size(), 1u);
  EXPECT_EQ(level().totalMoney, 0);
}

}  // namespace
