/*
 * Drives the simulated rewarded video through loading, showing, rewarding and closing, and checks
 * the events it reports. The fixture's listeners turn each event into a string in one shared list,
 * so a single comparison covers order, count and content. Loading and watching take game time, so
 * a test has to run frames between its calls. Waits are derived from the client's own simulation
 * settings where the exact moment matters, with 0.1 s to spare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameStepper.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/services/AdvertisingClient.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/Text.h"

namespace {

// An initialised client whose rewarded video reports every event into `events`.
class AdvertisingClientTest : public ::testing::Test, public FrameStepper {
 protected:
  // `world` is constructed after this base class, so the base can only keep the reference at this
  // point.
  AdvertisingClientTest() : FrameStepper(world) {}

  void SetUp() override {
    // Comes first because a load on a client that was not initialised ends in a failure event.
    ads().initialize(AdvertisingClient::kTestAppId);
    RewardedVideoAd& video = ads().rewardedVideo();
    video.onLoaded.addListener([this](RewardedVideoAd&, const AdNotice&) { events.push_back("loaded"); });
    video.onFailedToLoad.addListener(
        [this](RewardedVideoAd&, const AdFailure& f) { events.push_back("failed: " + f.description); });
    video.onOpening.addListener([this](RewardedVideoAd&, const AdNotice&) { events.push_back("opening"); });
    video.onStarted.addListener([this](RewardedVideoAd&, const AdNotice&) { events.push_back("started"); });
    video.onRewarded.addListener([this](RewardedVideoAd&, const AdReward& r) {
      // The cast keeps decimals out of the text, giving "10 coins".
      events.push_back("rewarded " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
    });
    video.onClosed.addListener([this](RewardedVideoAd&, const AdNotice&) { events.push_back("closed"); });
    video.onLeftApplication.addListener([this](RewardedVideoAd&, const AdNotice&) { events.push_back("left"); });
  }

  AdvertisingClient& ads() { return world.ads(); }
  RewardedVideoAd& video() { return ads().rewardedVideo(); }
  // Leaves a "loaded" entry in `events`, which a test must either clear or expect at the front of
  // its list.
  void loadAndWait() {
    video().load(AdRequest{}, AdvertisingClient::kTestRewardedVideoUnit);
    seconds(ads().simulation.loadSeconds + 0.1f);
  }
  // Null while no ad is on screen, so check it before use.
  SceneObject* screen() const { return world.find("RewardedVideoAd/Screen"); }

  World world;
  std::vector<std::string> events;
};

TEST_F(AdvertisingClientTest, LoadsAfterItsDelayAndIsTheSameObjectEveryTime) {
  EXPECT_EQ(&ads().rewardedVideo(), &video());
  video().load(AdRequest{}, AdvertisingClient::kTestRewardedVideoUnit);
  // Stops 0.1 s short of the delay; the 0.2 s further down then ends 0.1 s past it. The load is
  // thus pinned to that window without relying on an exact frame.
  seconds(ads().simulation.loadSeconds - 0.1f);
  EXPECT_FALSE(video().isLoaded());
  EXPECT_TRUE(events.empty());
  seconds(0.2f);
  EXPECT_TRUE(video().isLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

// In the first row the unit and the fill are good, so only the skipped initialisation can fail;
// the last row lacks nothing but the fill. The description is compared in full, so rewording a
// message means changing it here too.
TEST_F(AdvertisingClientTest, FailedLoadsComeLaterWithTheirReason) {
  struct Case {
    const char* name;
    bool initialise;
    std::string unit;
    bool fill;
    std::string expected;
  };
  const Case cases[] = {
      {"not initialised", false, AdvertisingClient::kTestRewardedVideoUnit, true,
       "failed: the advertising client is not initialised"},
      {"no unit", true, "", true, "failed: no ad unit was given"},
      {"no fill", true, AdvertisingClient::kTestRewardedVideoUnit, false, "failed: no ad to show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's client is already initialised in SetUp, so a case without initialisation needs
    // a world of its own.
    World fresh;
    std::vector<std::string> seen;
    AdvertisingClient& client = fresh.ads();
    if (c.initialise) client.initialize(AdvertisingClient::kTestAppId);
    client.simulation.fill = c.fill;
    client.rewardedVideo().onFailedToLoad.addListener(
        [&seen](RewardedVideoAd&, const AdFailure& f) { seen.push_back("failed: " + f.description); });
    client.rewardedVideo().load(AdRequest{}, c.unit);
    EXPECT_TRUE(seen.empty());  // never within the call
    // Plenty of frames for the failure to arrive, and for a repeated one to show up as a second
    // entry.
    FrameStepper(fresh).frames(120);
    EXPECT_EQ(seen, std::vector<std::string>{c.expected});
    EXPECT_FALSE(client.rewardedVideo().isLoaded());
  }
}

TEST_F(AdvertisingClientTest, AnEmptyApplicationIdentifierLeavesTheClientUnready) {
  World fresh;
  fresh.ads().initialize("");
  EXPECT_FALSE(fresh.ads().initialized());
}

TEST_F(AdvertisingClientTest, WatchedToTheEndTheAdRewardsThenClosesOnTheViewersClose) {
  loadAndWait();
  events.clear();
  // Opening and started are reported within this call, and the loaded ad is spent at once; another
  // show needs another load.
  video().show();
  EXPECT_FALSE(video().isLoaded());  // used up
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "started"}));
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(Canvas::of(*screen())->sortOrder(), AdScreen::kSortOrder);
  EXPECT_EQ(world.find("RewardedVideoAd/Screen/Status")->getComponent<Text>()->text(), "Ends in 5 s");

  video().show();  // already on screen: nothing more
  // Following the link reports "left" but does not end the ad: the video runs on and still pays
  // its reward.
  world.pointers().clickPath("RewardedVideoAd/Screen/LearnMore");
  seconds(ads().simulation.videoSeconds + 0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "started", "left", "rewarded 10 coins"}));
  EXPECT_EQ(world.find("RewardedVideoAd/Screen/Status")->getComponent<Text>()->text(), "Thanks for watching");
  // The ad does not close by itself once the video is over, and waiting brings no second reward.
  // The total of five events further down confirms both.
  seconds(3.0f);  // the viewer takes their time; the reward came once
  world.pointers().clickPath("RewardedVideoAd/Screen/Close");
  // Destroyed objects leave the world at the end of a frame, so the lookup for the ad's root needs
  // one to pass before it can give null.
  world.runFrame(kFrame);
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(events.size(), 5u);
  EXPECT_FALSE(video().isShowing());
  EXPECT_EQ(world.find("RewardedVideoAd"), nullptr);
}

// A load is accepted while another ad is showing, and finishes within the 2 seconds before the
// viewer closes it. That explains the second "loaded" ahead of "closed".
TEST_F(AdvertisingClientTest, ClosedEarlyTheAdGivesNoRewardAndTheNextLoadsMeanwhile) {
  loadAndWait();
  video().show();
  video().load(AdRequest{}, AdvertisingClient::kTestRewardedVideoUnit);  // while the ad is on screen
  seconds(2.0f);
  EXPECT_TRUE(video().isLoaded());
  video().close();
  // Runs past the moment the video would have ended, so a reward still pending after the close
  // would turn up in the list.
  seconds(5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "loaded", "closed"}));
}

TEST_F(AdvertisingClientTest, ShowWithoutALoadedAdDoesNothing) {
  video().show();
  video().load(AdRequest{}, AdvertisingClient::kTestRewardedVideoUnit);
  // No frame has run since the load began, so it cannot have finished. The early call is ignored
  // without even a failure event.
  video().show();  // still loading
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(video().isShowing());
}

// A behaviour that listens to the ad and is destroyed before the ad loads.
class Listener : public Behaviour {};

TEST_F(AdvertisingClientTest, AListenerWithAnOwnerGoesWithIt) {
  SceneObject& object = world.createObject("Listener");
  int heard = 0;
  // The component passed first owns the listener, which is dropped along with it. The fixture's
  // own listener has no owner and still records "loaded", proving that the event was sent.
  video().onLoaded.addListener(object.addComponent<Listener>(),
                               [&heard](RewardedVideoAd&, const AdNotice&) { ++heard; });
  world.destroy(object);
  loadAndWait();
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

}  // namespace
