#pragma once

#include <optional>
#include <string>

#include "platform/services/AdScreen.h"
#include "platform/widgets/Listeners.h"

class AdvertisingClient;
class World;

struct AdRequest {};  // a default request: no targeting, no extras
struct AdNotice {};   // the argument of the events that carry nothing
struct AdFailure {
  std::string description;
};
struct AdReward {
  std::string type;
  double amount = 0.0;
};

// The advertising client's one rewarded video. Loading takes a while and ends in onLoaded or
// onFailedToLoad; showing puts the ad over the whole screen: onOpening and onStarted at once,
// onRewarded once the viewer has watched it to the end, onLeftApplication when they open the
// advertiser's page, onClosed when they close it. A listener added with an owner goes with it.
class RewardedVideoAd {
 public:
  RewardedVideoAd(World& world, const AdvertisingClient& client);
  RewardedVideoAd(const RewardedVideoAd&) = delete;
  RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

  // Starts loading an ad for the unit, in place of any ad loaded or loading; the ad on screen
  // stays. Fails, later, when the client is not initialised, the unit is empty or there is no
  // ad to fill the request.
  void load(const AdRequest& request, const std::string& adUnitId);
  bool isLoaded() const { return loaded_; }
  // Shows the loaded ad, which is then used up. Nothing without one, or while one is on screen.
  void show();
  bool isShowing() const { return screen_.has_value(); }

  // The viewer's buttons on the ad on screen.
  void close();
  void visitAdvertiser();

  // Called by the client every frame with the real time that passed.
  void advance(float realSeconds);

  Listeners<RewardedVideoAd&, const AdNotice&> onLoaded;
  Listeners<RewardedVideoAd&, const AdFailure&> onFailedToLoad;
  Listeners<RewardedVideoAd&, const AdNotice&> onOpening;
  Listeners<RewardedVideoAd&, const AdNotice&> onStarted;
  Listeners<RewardedVideoAd&, const AdReward&> onRewarded;
  Listeners<RewardedVideoAd&, const AdNotice&> onClosed;
  Listeners<RewardedVideoAd&, const AdNotice&> onLeftApplication;

 private:
  struct PendingLoad {
    float secondsLeft;
    std::optional<AdFailure> failure;  // decided when asked, told when the load would end
  };

  void finishLoad();
  void watch(float realSeconds);

  World& world_;
  const AdvertisingClient& client_;
  std::optional<PendingLoad> pending_;
  bool loaded_ = false;
  std::optional<AdScreen> screen_;
  float watched_ = 0.0f;
  bool rewarded_ = false;
};
