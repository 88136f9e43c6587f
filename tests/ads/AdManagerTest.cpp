/*
 * Tests how AdManager drives the rewarded video, using the world's simulated ad network and
 * stepping frames instead of waiting. The tests set up the simulation, add a manager, let enough
 * game time pass for a load or a video, and then judge by the captured log and the video's state.
 * The log is shared by the whole program, so it is cleared before a test and wherever counting has
 * to start afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameStepper.h"
#include "ads/AdManager.h"
#include "platform/core/World.h"
#include "platform/services/AdvertisingClient.h"
#include "platform/services/Log.h"

namespace {

class AdManagerTest : public ::testing::Test, public FrameStepper {
 protected:
  // Bases are built before members, so FrameStepper's constructor receives a world that does not
  // exist yet and may only keep the reference.
  AdManagerTest() : FrameStepper(world) {}

  void SetUp() override { Log::clearCapture(); }

  AdManager& addManager(AdSettings settings = {}) {
    return world.createObject("Ads").addComponent<AdManager>(std::move(settings));
  }
  // Long enough for any load or video of the simulated network to end.
  void runLong() { seconds(ads().simulation.loadSeconds + ads().simulation.videoSeconds + 1.0f); }
  AdvertisingClient& ads() { return world.ads(); }
  RewardedVideoAd& video() { return ads().rewardedVideo(); }

  World world;
};

TEST_F(AdManagerTest, FirstActivationRequestsAnAdAndTheButtonShowsItAndRequestsTheNext) {
  AdManager& manager = addManager();
  world.runFrame(kFrame);
  EXPECT_TRUE(ads().initialized());
  manager.RewardBasedVideoShow();  // still loading: nothing
  EXPECT_TRUE(Log::captured().empty());
  seconds(ads().simulation.loadSeconds + 0.1f);
  EXPECT_EQ(Log::count("ad load"), 1u);

  // Drops the first load's line, so that the list below starts with the button press.
  Log::clearCapture();
  manager.RewardBasedVideoShow();
  EXPECT_TRUE(video().isShowing());
  runLong();
  EXPECT_TRUE(video().isLoaded());  // the next one loaded while the first was on screen
  video().visitAdvertiser();
  video().close();
  std::vector<std::string> lines;
  for (const LogLine& line : Log::captured()) lines.push_back(line.text);
  // The whole log in order, so an extra or repeated event fails too. "ad load" before the reward
  // shows that the next ad was requested while this one played.
  EXPECT_EQ(lines, (std::vector<std::string>{"HandleRewardBasedVideoOpened event received", "ad open",
                                             "HandleRewardBasedVideoStarted event received", "ad load",
                                             "HandleRewardBasedVideoRewarded event received for 10 coins",
                                             "HandleRewardBasedVideoLeftApplication event received",
                                             "HandleRewardBasedVideoClosed event received"}));
}

TEST_F(AdManagerTest, AFailedLoadIsLoggedNotRetriedAndLeavesTheButtonIdle) {
  struct Case {
    const char* name;
    AdSettings settings;
    bool fill;
  };
  const Case cases[] = {{"no fill", {}, false},
                        {"no application identifier", {"", AdvertisingClient::kTestRewardedVideoUnit}, true},
                        {"no ad unit", {AdvertisingClient::kTestAppId, ""}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each case, so that no loaded ad or earlier manager carries over.
    World fresh;
    Log::clearCapture();
    // Set before the manager is added, because its first activation already makes the request.
    fresh.ads().simulation.fill = c.fill;
    AdManager& manager = fresh.createObject("Ads").addComponent<AdManager>(c.settings);
    FrameStepper(fresh).frames(600);
    EXPECT_EQ(Log::count("ad load fail"), 1u);
    // From here a request could be filled, so a retry would show up as "ad load"; the zero below
    // proves that neither time nor the button caused one.
    fresh.ads().simulation.fill = true;
    manager.RewardBasedVideoShow();
    FrameStepper(fresh).frames(600);
    EXPECT_EQ(Log::count("ad load fail"), 1u);
    EXPECT_EQ(Log::count("ad load"), 0u);
    EXPECT_FALSE(fresh.ads().rewardedVideo().isShowing());
  }
}

TEST_F(AdManagerTest, TheRewardAmountIsWrittenInTheDevicesNumberFormat) {
  ads().simulation.reward = {"coins", 2.5};
  AdManager& manager = addManager();
  seconds(ads().simulation.loadSeconds + 0.1f);
  manager.RewardBasedVideoShow();
  runLong();
  // Changed between two showings of the same manager: the first reward is logged as 2.5, the
  // second as 2,5, so the format is read at each reward.
  world.numberFormat() = NumberFormat(',');
  // The first video has to be closed before the next, loaded meanwhile, can be shown.
  video().close();
  ASSERT_TRUE(video().isLoaded());
  manager.RewardBasedVideoShow();
  runLong();
  EXPECT_TRUE(Log::contains("HandleRewardBasedVideoRewarded event received for 2.5 coins"));
  EXPECT_TRUE(Log::contains("HandleRewardBasedVideoRewarded event received for 2,5 coins"));
}

// The menu entered again: the new manager asks for an ad even though one is loaded, and the
// old one, destroyed, hears nothing more.
TEST_F(AdManagerTest, AManagerMadeAgainRequestsAgainAndEachEventIsLoggedOnce) {
  AdManager& first = addManager();
  seconds(ads().simulation.loadSeconds + 0.1f);
  ASSERT_TRUE(video().isLoaded());
  world.destroy(first.sceneObject());
  AdManager& second = addManager();
  world.runFrame(kFrame);
  EXPECT_FALSE(video().isLoaded());  // loading afresh
  Log::clearCapture();
  seconds(ads().simulation.loadSeconds + 0.1f);
  second.RewardBasedVideoShow();
  // If the destroyed manager were still listening, these counts would be 2.
  EXPECT_EQ(Log::count("ad load"), 1u);
  EXPECT_EQ(Log::count("ad open"), 1u);
}

}  // namespace
