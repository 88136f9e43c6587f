/*
 * Checks what a dying monster leaves behind. ItemsDrop() draws one of chanceOfDropping equally
 * likely outcomes, of which at most six drop something, so a larger value means fewer drops. The
 * outcome picks a template from dropItems and sets the kind on the pickup made from it. The tests
 * call it many times and count the pickups found in the world.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "PickupFixture.h"

namespace {

using DropTable = PickupFixture;

// Kind of each pickup on the field by template name, e.g. "Money:money".
std::map<std::string, int> countByKind(const std::vector<SceneObject*>& found) {
  // Indexed by the numeric value of itemType, so the order here must follow that enum.
  static const char* kKinds[] = {"snack", "money", "bullet"};
  std::map<std::string, int> counts;
  for (SceneObject* o : found) {
    // The templates are all authored as snacks, so a pair such as "Money:money" shows that the
    // right template was used and that the drop manager then set the kind.
    ++counts[o->name() + ":" + kKinds[static_cast<int>(o->getComponent<Item>()->itemtype)]];
  }
  return counts;
}

TEST_F(DropTable, ChanceOfOneMakesEveryDeathDropASnackWhereTheMonsterDied) {
  drops->chanceOfDropping = 1;
  const glm::vec3 at{3.0f, 1.0f, 40.0f};
  for (int i = 0; i < 20; ++i) drops->ItemsDrop(at);
  const std::vector<SceneObject*> found = pickups();
  EXPECT_EQ(countByKind(found), (std::map<std::string, int>{{"Snack:snack", 20}}));
  for (SceneObject* o : found) {
    EXPECT_EQ(o->transform().position(), at);
    EXPECT_EQ(o->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(o->transform().parent(), nullptr);
  }
}

TEST_F(DropTable, ChanceOfSixDropsOnEveryDeathOneSnackAndOneBulletInSixTheRestMoney) {
  drops->chanceOfDropping = 6;
  constexpr int kDeaths = 6000;
  for (int i = 0; i < kDeaths; ++i) drops->ItemsDrop({});
  const std::map<std::string, int> counts = countByKind(pickups());
  // Exactly three pairs means no template carries a wrong kind, and the at() calls below throw if
  // one is absent.
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts.at("Snack:snack") + counts.at("Bullet:bullet") + counts.at("Money:money"), kDeaths);
  // About 1000 are expected with a standard deviation near 29, so 150 leaves room for about five
  // deviations.
  EXPECT_NEAR(counts.at("Snack:snack"), kDeaths / 6, 150);
  EXPECT_NEAR(counts.at("Bullet:bullet"), kDeaths / 6, 150);
  EXPECT_NEAR(counts.at("Money:money"), kDeaths * 4 / 6, 200);
}

TEST_F(DropTable, DefaultChanceDropsSomethingSixTimesInAHundred) {
  EXPECT_EQ(drops->chanceOfDropping, 100);
  constexpr int kDeaths = 5000;
  for (int i = 0; i < kDeaths; ++i) drops->ItemsDrop({});
  // Six outcomes in 100 make 5000 * 0.06 = 300 expected drops.
  EXPECT_NEAR(static_cast<double>(pickups().size()), kDeaths * 0.06, 60);
}

TEST_F(DropTable, SecondDropManagerIsRefusedAndTheFirstKeepsServing) {
  Log::clearCapture();
  world.createObject("More drops").addComponent<DropManager>();
  EXPECT_TRUE(Log::contains("two singleton failure"));
  EXPECT_EQ(DropManager::_instance.get(), drops);
}

TEST_F(DropTable, MissingTemplateIsNamedAndNothingIsMade) {
  // With a single outcome the snack is drawn for certain, so the emptied entry is sure to be hit.
  drops->chanceOfDropping = 1;
  drops->dropItems[DropManager::kSnackDrop].reset();
  EXPECT_THROW(
      {
        try {
          drops->ItemsDrop({});
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "drop template 1 is missing");
          // EXPECT_THROW checks only the type, so the text is compared here and the exception is
          // passed on to it.
          throw;
        }
      },
      std::logic_error);
  EXPECT_TRUE(pickups().empty());
}

}  // namespace
