#pragma once

#include <memory>
#include <string>

#include "platform/services/RewardedVideoAd.h"

class World;

// The mobile advertising client. A desktop has no ad network, so this one plays the network's
// part locally: ads load after a short delay and a rewarded video is a full-screen panel that
// runs for a few seconds. Owned by the world, which advances it every frame in real time.
class AdvertisingClient {
 public:
  // The simulated network's published test identifiers.
  static constexpr const char* kTestAppId = "test-app";
  static constexpr const char* kTestRewardedVideoUnit = "test-rewarded-video";

  // How the simulated network behaves.
  struct Simulation {
    float loadSeconds = 1.5f;
    float videoSeconds = 5.0f;
    bool fill = true;  // false: every load fails for want of an ad
    AdReward reward{"coins", 10.0};
  };

  explicit AdvertisingClient(World& world);

  // Readies the client for ad requests; an empty identifier leaves it unready, with an error.
  void initialize(const std::string& appId);
  bool initialized() const { return initialized_; }
  // The one rewarded-video ad object, the same every time.
  RewardedVideoAd& rewardedVideo() { return rewardedVideo_; }

  void advance(float realSeconds) { rewardedVideo_.advance(realSeconds); }

  Simulation simulation;

 private:
  bool initialized_ = false;
  RewardedVideoAd rewardedVideo_;
};
