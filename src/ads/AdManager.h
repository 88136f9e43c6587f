#pragma once

#include <string>
#include <utility>

#include "ads/AdSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/services/RewardedVideoAd.h"
#include "platform/widgets/Listeners.h"

// Offers rewarded video ads. At first activation it readies the advertising client, listens
// to the client's rewarded video and asks for a first ad; the ad button shows a loaded ad and
// asks for the next one straight away. Watching an ad changes nothing in the game: the
// handlers only log. A failed load is not retried until the manager is made again.
class AdManager : public Behaviour {
 public:
  explicit AdManager(AdSettings settings = {})
      : app_ID(std::move(settings.appId)), test_reward_ID(std::move(settings.rewardedVideoUnitId)) {}

  void RequestRewardBasedVideo();
  // Bound to the ad button.
  void RewardBasedVideoShow();

  void HandleRewardBasedVideoLoaded(RewardedVideoAd& sender, const AdNotice& args);
  void HandleRewardBasedVideoFailedToLoad(RewardedVideoAd& sender, const AdFailure& args);
  void HandleRewardBasedVideoOpened(RewardedVideoAd& sender, const AdNotice& args);
  void HandleRewardBasedVideoStarted(RewardedVideoAd& sender, const AdNotice& args);
  void HandleRewardBasedVideoClosed(RewardedVideoAd& sender, const AdNotice& args);
  void HandleRewardBasedVideoRewarded(RewardedVideoAd& sender, const AdReward& args);
  void HandleRewardBasedVideoLeftApplication(RewardedVideoAd& sender, const AdNotice& args);

 protected:
  void start() override;

 private:
  // Calls `handler` on every `event` while this manager lives.
  template <class Argument>
  void subscribe(Listeners<RewardedVideoAd&, const Argument&>& event,
                 void (AdManager::*handler)(RewardedVideoAd&, const Argument&)) {
    event.addListener(
        *this, [this, handler](RewardedVideoAd& sender, const Argument& args) { (this->*handler)(sender, args); });
  }

  std::string app_ID;
  std::string test_reward_ID;
  RewardedVideoAd* rewardBasedVideoAd = nullptr;  // the world's, which outlives every behaviour
};
