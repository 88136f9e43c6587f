/*
 * Gives its one ad object a reference back to itself, through which each load checks readiness and
 * simulation settings.
 */
#include "platform/services/AdvertisingClient.h"

#include "platform/services/Log.h"

AdvertisingClient::AdvertisingClient(World& world) : rewardedVideo_(world, *this) {}

void AdvertisingClient::initialize(const std::string& appId) {
  if (appId.empty()) {
    Log::error("advertising client: no application identifier; ads cannot load");
    return;
  }
  initialized_ = true;
}
