/*
 * Moves an ad through its stages: load() starts a countdown, advance() runs it down and
 * finishLoad() reports the outcome, show() trades the loaded ad for a screen, and watch() times
 * the viewing until the reward. An ad is showing exactly while screen_ holds a value. State
 * changes come before the events that announce them, so a listener sees the new state and may load
 * again.
 */
#include "platform/services/RewardedVideoAd.h"

#include "platform/services/AdvertisingClient.h"

RewardedVideoAd::RewardedVideoAd(World& world, const AdvertisingClient& client) : world_(world), client_(client) {}

void RewardedVideoAd::load(const AdRequest& /*request*/, const std::string& adUnitId) {
  loaded_ = false;
  std::optional<AdFailure> failure;
  if (!client_.initialized()) {
    failure = AdFailure{"the advertising client is not initialised"};
  } else if (adUnitId.empty()) {
    failure = AdFailure{"no ad unit was given"};
  } else if (!client_.simulation.fill) {
    failure = AdFailure{"no ad to show"};
  }
  pending_ = PendingLoad{client_.simulation.loadSeconds, failure};
}

void RewardedVideoAd::show() {
  if (!loaded_ || isShowing()) return;
  loaded_ = false;
  watched_ = 0.0f;
  rewarded_ = false;
  screen_.emplace(
      world_, [this] { close(); }, [this] { visitAdvertiser(); });
  screen_->showSecondsLeft(client_.simulation.videoSeconds);
  onOpening.invoke(*this, AdNotice{});
  onStarted.invoke(*this, AdNotice{});
}

void RewardedVideoAd::close() {
  if (!isShowing()) return;
  screen_->takeDown();
  screen_.reset();
  onClosed.invoke(*this, AdNotice{});
}

void RewardedVideoAd::visitAdvertiser() {
  if (isShowing()) onLeftApplication.invoke(*this, AdNotice{});
}

void RewardedVideoAd::advance(float realSeconds) {
  if (pending_) {
    pending_->secondsLeft -= realSeconds;
    if (pending_->secondsLeft <= 0.0f) finishLoad();
  }
  if (isShowing()) watch(realSeconds);
}

void RewardedVideoAd::finishLoad() {
  // Copied out before the reset, because a listener may call load() and fill pending_ again.
  const std::optional<AdFailure> failure = pending_->failure;
  pending_.reset();
  if (failure) {
    onFailedToLoad.invoke(*this, *failure);
  } else {
    loaded_ = true;
    onLoaded.invoke(*this, AdNotice{});
  }
}

void RewardedVideoAd::watch(float realSeconds) {
  if (!screen_->isUp()) {  // destroyed by something else: as good as closed
    close();
    return;
  }
  watched_ += realSeconds;
  const float length = client_.simulation.videoSeconds;
  // The panel stays up after the reward until it is closed, and this return keeps the reward to
  // one per showing. With a 5 second video, 4.5 watched shows 0.5 left, and the frame that reaches
  // 5 rewards.
  if (rewarded_) return;
  if (watched_ < length) {
    screen_->showSecondsLeft(length - watched_);
    return;
  }
  rewarded_ = true;
  screen_->showWatchedToTheEnd();
  onRewarded.invoke(*this, client_.simulation.reward);
}
