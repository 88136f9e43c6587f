#pragma once

#include <string>

#include "platform/services/AdvertisingClient.h"

// The advertising identifiers, kept as settings rather than in the code: the publisher's
// application and the rewarded-video ad unit. The defaults are the advertising network's
// published test identifiers; a release build is given its own.
struct AdSettings {
  std::string appId = AdvertisingClient::kTestAppId;
  std::string rewardedVideoUnitId = AdvertisingClient::kTestRewardedVideoUnit;
};
