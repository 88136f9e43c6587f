#include <gtest/gtest.h>

#include <fmt/format.h>

#include "flow/GameManager.h"
#include "GameScenario.h"
#include "platform/core/World.h"
#include "platform/services/AdvertisingClient.h"
#include "platform/services/Log.h"
#include "platform/widgets/ScreenRect.h"

namespace {

using AdScenario = GameScenario;  // the start menu carries the ad offer

TEST_F(AdScenario, TheMenuButtonShowsAFullScreenAdThatRewardsOnlyInTheLogAndIsClosedByTheViewer) {
  const std::int32_t money = GameManager::_instance->playerSaveData.money;
  // A finger on the quit button while the ad is up: the ad takes it.
  const glm::vec2 quit = world.find("Managers/UI/StartMenu/QuitButton")->getComponent<ScreenRect>()->screenCentre();
  script(
      fmt::format("f1 click Managers/UI/StartMenu/AdButton\n"  // nothing loaded yet: nothing happens
                  "2s click Managers/UI/StartMenu/AdButton\n"
                  "2.5s down 1 {0} {1}\n"
                  "2.55s up 1 {0} {1}\n"
                  "9s click RewardedVideoAd/Screen/Close\n",
                  quit.x, quit.y));
  runTo(30);
  EXPECT_FALSE(world.ads().rewardedVideo().isShowing());
  runTo(static_cast<std::uint64_t>(2.6 * 60));
  EXPECT_TRUE(world.ads().rewardedVideo().isShowing());
  EXPECT_EQ(Log::count("ad open"), 1u);
  EXPECT_FALSE(world.quitRequested());
  runTo(10 * 60);
  EXPECT_TRUE(Log::contains("HandleRewardBasedVideoRewarded event received for 10 coins"));
  EXPECT_TRUE(Log::contains("HandleRewardBasedVideoClosed event received"));
  EXPECT_EQ(world.find("RewardedVideoAd"), nullptr);
  EXPECT_EQ(GameManager::_instance->playerSaveData.money, money);
  EXPECT_EQ(Log::count("ad load"), 2u);  // the first, and the next one asked for at the show
}

}  // namespace
