/*
 * Pins the defaults of a new save record, then how SaveRecordCheck::fitToCatalogue repairs a
 * loaded one in place. The check gets the record and the initial progress of a three-plane
 * catalogue, which supplies both the plane count and the replacement values, and returns one line
 * of text per change. The table tests therefore compare the repaired values and the number of
 * lines, so that neither a silent repair nor a needless one passes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "save/PlayerSaveData.h"
#include "save/RedeemCodes.h"
#include "save/SaveRecordCheck.h"

// The two defaults differ on purpose: RedeemCodes on its own starts with the built-in codes, while
// the one inside a new save starts empty, or a new player would count as having used them.
TEST(SaveRecord, NewRedeemCodesHoldTheBuiltInCodesButANewSaveHasUsedNone) {
  EXPECT_EQ(RedeemCodes().redeemCode, (std::vector<RedeemCodes::Code>{"moonlitHarborFog", "cloudNineWing"}));
  const PlayerSaveData record;
  EXPECT_TRUE(record.codes.redeemCode.empty());
  EXPECT_FALSE(record.planeSaveData.has_value());
  EXPECT_EQ(record.money, 0);
  EXPECT_EQ(record.level, 0);
  EXPECT_EQ(record.selectedPlane, 0);
  EXPECT_FALSE(record.challengeModeCleared);
  EXPECT_EQ(record.highestScoreInEndlessMode, 0);
  EXPECT_EQ(record.highestScoreInChallengeMode, 0);
}

TEST(SaveRecord, NewPlaneStartsAtLevelOneOfTen) {
  const PlayerSaveData::PlaneSaveData plane;
  EXPECT_EQ(plane.dmg, 0);
  EXPECT_EQ(plane.hp, 0);
  EXPECT_EQ(plane.speed, 0.0f);
  EXPECT_FALSE(plane.bought);
  // Current levels start at 1 and not 0, the same lower bound the record check enforces further
  // down.
  for (const int level : {plane.attackCurrentLevel, plane.healthCurrentLevel, plane.speedCurrentLevel})
    EXPECT_EQ(level, 1);
  for (const int maximum : {plane.attackMaximumLevel, plane.healthMaximumLevel, plane.speedMaximumLevel,
                            plane.attackMaximum, plane.hpMaximum}) {
    EXPECT_EQ(maximum, 10);
  }
  EXPECT_EQ(plane.speedMaximum, 10.0f);
}

namespace {

// The initial progress of a three-plane catalogue: plane i has i + 1 damage, the first bought.
PlayerSaveData initialOfThree() {
  // The damages 1, 2 and 3 differ from one another and from the 50 of played planes, so a damage
  // value alone tells where a plane record came from.
  PlayerSaveData initial;
  initial.planeSaveData.emplace(3);
  for (std::size_t i = 0; i < 3; ++i) (*initial.planeSaveData)[i].dmg = static_cast<std::int32_t>(i) + 1;
  (*initial.planeSaveData)[0].bought = true;
  return initial;
}

// No value for planes leaves the list absent, while 0 gives a list that is present but empty; the
// check has to cope with both.
PlayerSaveData storedWith(std::optional<std::size_t> planes, std::int32_t selected) {
  PlayerSaveData stored;
  if (planes) {
    stored.planeSaveData.emplace(*planes);
    for (auto& plane : *stored.planeSaveData) plane.dmg = 50;  // played planes: not as new
  }
  stored.selectedPlane = selected;
  return stored;
}

}  // namespace

TEST(SaveRecordCheck, ARecordTheGameCannotUseIsFittedToTheCatalogueWithALinePerChange) {
  // With one stored plane the damages become 50, 2, 3: the played plane stays and places 1 and 2
  // are filled from the catalogue, reported in one line for both. With five stored planes all are
  // kept, but selection 3 goes to 0 because the catalogue ends at 2; the surplus and the selection
  // make two lines.
  const struct {
    const char* what;
    std::optional<std::size_t> planes;
    std::int32_t selected;
    std::vector<std::int32_t> damageAfter;  // of each plane record after the check
    std::int32_t selectedAfter;
    std::size_t lines;
  } cases[] = {
      {"fits as it is", 3, 2, {50, 50, 50}, 2, 0},
      {"selected plane below 0", 3, -1, {50, 50, 50}, 0, 1},
      {"selected plane past the catalogue", 3, 3, {50, 50, 50}, 0, 1},
      {"fewer planes: the missing ones as new", 1, 0, {50, 2, 3}, 0, 1},
      {"no plane list at all", std::nullopt, 0, {1, 2, 3}, 0, 1},
      {"an empty plane list and a plane selected", 0, 1, {1, 2, 3}, 1, 1},
      {"more planes: kept, the selection within the catalogue", 5, 3, {50, 50, 50, 50, 50}, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerSaveData record = storedWith(c.planes, c.selected);
    const std::vector<std::string> lines = SaveRecordCheck::fitToCatalogue(record, initialOfThree(), "save file");
    EXPECT_EQ(lines.size(), c.lines);
    // An ASSERT, because the loop below dereferences the list.
    ASSERT_TRUE(record.planeSaveData);
    std::vector<std::int32_t> damage;
    for (const auto& plane : *record.planeSaveData) damage.push_back(plane.dmg);
    EXPECT_EQ(damage, c.damageAfter);
    EXPECT_EQ(record.selectedPlane, c.selectedAfter);
  }
  PlayerSaveData none = storedWith(std::nullopt, 0);
  none.money = 7;
  // An absent list is reported as a count of 0, just like an empty one.
  EXPECT_TRUE(SaveRecordCheck::fitToCatalogue(none, initialOfThree(), "save file")[0].find("0 plane records for 3") !=
              std::string::npos);
  EXPECT_TRUE((*none.planeSaveData)[0].bought);  // the filled first plane can be flown
  EXPECT_EQ(none.money, 7);
}

TEST(SaveRecordCheck, StatsNoPlayCanReachAreFittedToTheNearestSoundValue) {
  using PlaneRecord = PlayerSaveData::PlaneSaveData;
  // Health 10 and speed 5 replace the zeros of a new plane, so that a repaired stat can be told
  // from one that was merely zeroed.
  const auto initial = [] {
    PlayerSaveData fresh = initialOfThree();
    for (auto& plane : *fresh.planeSaveData) {
      plane.hp = 10;
      plane.speed = 5.0f;
    }
    return fresh;
  }();
  // edit damages plane 0 and the money, expect states what the check must make of them, and lines
  // counts the changes reported.
  const struct {
    const char* what;
    void (*edit)(PlaneRecord&, std::int32_t& money);
    void (*expect)(const PlaneRecord&, std::int32_t money);
    std::size_t lines;
  } cases[] = {
      {"a played plane fits as it is",
       [](PlaneRecord& p, std::int32_t& money) {
         // Values at the edge of what is allowed: health 1, a level equal to its maximum, a
         // maximum below the catalogue's 10, and no money. None may be touched.
         p.hp = 1;
         p.speed = 0.5f;
         p.healthCurrentLevel = 10;
         p.attackMaximumLevel = 4;
         p.attackCurrentLevel = 4;
         money = 0;
       },
       [](const PlaneRecord& p, std::int32_t money) {
         EXPECT_EQ(p.hp, 1);
         EXPECT_EQ(p.speed, 0.5f);
         EXPECT_EQ(p.healthCurrentLevel, 10);
         EXPECT_EQ(p.attackMaximumLevel, 4);
         EXPECT_EQ(money, 0);
       },
       0},
      {"no health, no damage, a backwards speed",
       [](PlaneRecord& p, std::int32_t&) {
         // Zero health is already unusable, so it is replaced too. All three stats come back as
         // the catalogue's values for this plane, not as the smallest legal number.
         p.hp = 0;
         p.dmg = -3;
         p.speed = -1.0f;
       },
       [](const PlaneRecord& p, std::int32_t) {
         EXPECT_EQ(p.hp, 10);
         EXPECT_EQ(p.dmg, 1);
         EXPECT_EQ(p.speed, 5.0f);
       },
       3},
      {"a speed that is not a number", [](PlaneRecord& p, std::int32_t&) { p.speed = std::nanf(""); },
       [](const PlaneRecord& p, std::int32_t) { EXPECT_EQ(p.speed, 5.0f); }, 1},
      {"levels below 1 and past the highest",
       [](PlaneRecord& p, std::int32_t&) {
         // Levels are clamped to the nearest bound: -2 and 0 become 1, and 11 becomes 10.
         p.attackCurrentLevel = -2;
         p.healthCurrentLevel = 0;
         p.speedCurrentLevel = 11;
       },
       [](const PlaneRecord& p, std::int32_t) {
         EXPECT_EQ(p.attackCurrentLevel, 1);
         EXPECT_EQ(p.healthCurrentLevel, 1);
         EXPECT_EQ(p.speedCurrentLevel, 10);
       },
       3},
      {"a highest level the catalogue has no tables for",
       [](PlaneRecord& p, std::int32_t&) {
         // The maximum has to be mended before the current level. Speed level 12 fits its stored
         // maximum of 12 and is only caught once that maximum is 10. The health level is already 1
         // and stays, so three lines result.
         p.healthMaximumLevel = 0;
         p.speedMaximumLevel = 12;
         p.speedCurrentLevel = 12;
       },
       [](const PlaneRecord& p, std::int32_t) {
         EXPECT_EQ(p.healthMaximumLevel, 10);
         EXPECT_EQ(p.healthCurrentLevel, 1);
         EXPECT_EQ(p.speedMaximumLevel, 10);
         EXPECT_EQ(p.speedCurrentLevel, 10);
       },
       3},
      {"negative money", [](PlaneRecord&, std::int32_t& money) { money = -40; },
       [](const PlaneRecord&, std::int32_t money) { EXPECT_EQ(money, 0); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerSaveData record = initial;
    // Sound values that differ from the initial ones, so a case that leaves them alone adds no
    // line of its own.
    record.money = 500;
    PlaneRecord& edited = (*record.planeSaveData)[0];
    edited.dmg = 7;
    c.edit(edited, record.money);
    const std::vector<std::string> lines = SaveRecordCheck::fitToCatalogue(record, initial, "save file");
    EXPECT_EQ(lines.size(), c.lines);
    c.expect((*record.planeSaveData)[0], record.money);
  }
  PlayerSaveData record = initial;
  (*record.planeSaveData)[1].hp = -5;
  // Damage in a plane other than the first: the line must give its index, counted from 0, and the
  // bad value.
  const std::vector<std::string> lines = SaveRecordCheck::fitToCatalogue(record, initial, "save file");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("plane 1 a health of -5"), std::string::npos) << lines[0];
  EXPECT_EQ((*record.planeSaveData)[0].hp, 10);  // the other planes are left as they are
}
