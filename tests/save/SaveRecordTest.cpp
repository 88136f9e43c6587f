#include <gtest/gtest.h>

#include "save/PlayerSaveData.h"
#include "save/RedeemCodes.h"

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
  for (const int level : {plane.attackCurrentLevel, plane.healthCurrentLevel, plane.speedCurrentLevel})
    EXPECT_EQ(level, 1);
  for (const int maximum : {plane.attackMaximumLevel, plane.healthMaximumLevel, plane.speedMaximumLevel,
                            plane.attackMaximum, plane.hpMaximum}) {
    EXPECT_EQ(maximum, 10);
  }
  EXPECT_EQ(plane.speedMaximum, 10.0f);
}
