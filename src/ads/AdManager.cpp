/*
 * Connects the world's rewarded video to handlers that write to the log. Starting up initializes
 * the client, keeps a pointer to its video, subscribes and then requests a load; showing depends
 * on that load having finished. The pointer is shared by the request and show methods, which do
 * nothing while it is null.
 */
#include "ads/AdManager.h"

#include "platform/core/World.h"
#include "platform/services/Log.h"

void AdManager::start() {
  AdvertisingClient& client = world().ads();
  client.initialize(app_ID);
  rewardBasedVideoAd = &client.rewardedVideo();
  RewardedVideoAd& video = *rewardBasedVideoAd;
  // All subscriptions come before the first load request, so no event from that load can be
  // missed.
  subscribe(video.onLoaded, &AdManager::HandleRewardBasedVideoLoaded);
  subscribe(video.onFailedToLoad, &AdManager::HandleRewardBasedVideoFailedToLoad);
  subscribe(video.onOpening, &AdManager::HandleRewardBasedVideoOpened);
  subscribe(video.onStarted, &AdManager::HandleRewardBasedVideoStarted);
  subscribe(video.onRewarded, &AdManager::HandleRewardBasedVideoRewarded);
  subscribe(video.onClosed, &AdManager::HandleRewardBasedVideoClosed);
  subscribe(video.onLeftApplication, &AdManager::HandleRewardBasedVideoLeftApplication);
  RequestRewardBasedVideo();
}

void AdManager::RequestRewardBasedVideo() {
  // The unit id comes from the settings given to the constructor, whatever the field's name
  // suggests.
  if (rewardBasedVideoAd) rewardBasedVideoAd->load(AdRequest{}, test_reward_ID);
}

void AdManager::RewardBasedVideoShow() {
  // A press before start, or while an ad is still loading, has no effect.
  if (!rewardBasedVideoAd || !rewardBasedVideoAd->isLoaded()) return;
  rewardBasedVideoAd->show();
  // Requested as soon as show returns, without waiting for the closed event.
  RequestRewardBasedVideo();
}

void AdManager::HandleRewardBasedVideoLoaded(RewardedVideoAd&, const AdNotice&) { Log::info("ad load"); }

void AdManager::HandleRewardBasedVideoFailedToLoad(RewardedVideoAd&, const AdFailure&) { Log::info("ad load fail"); }

void AdManager::HandleRewardBasedVideoOpened(RewardedVideoAd&, const AdNotice&) {
  Log::info("HandleRewardBasedVideoOpened event received");
  Log::info("ad open");
}

void AdManager::HandleRewardBasedVideoStarted(RewardedVideoAd&, const AdNotice&) {
  Log::info("HandleRewardBasedVideoStarted event received");
}

void AdManager::HandleRewardBasedVideoClosed(RewardedVideoAd&, const AdNotice&) {
  Log::info("HandleRewardBasedVideoClosed event received");
}

void AdManager::HandleRewardBasedVideoRewarded(RewardedVideoAd&, const AdReward& args) {
  Log::info("HandleRewardBasedVideoRewarded event received for " + world().numberFormat().format(args.amount) + " " +
            args.type);
}

void AdManager::HandleRewardBasedVideoLeftApplication(RewardedVideoAd&, const AdNotice&) {
  Log::info("HandleRewardBasedVideoLeftApplication event received");
}
