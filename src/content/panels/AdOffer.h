#pragma once

#include "ads/AdSettings.h"

class AdManager;
class SceneObject;
class WidgetFactory;

// The start menu's offer of a rewarded video: the button "AdButton" ("Watch ad") in the row
// just above the menu bar, with the ad manager on it, so that it lives as long as the menu.
// The identifiers come from the settings; the defaults are the network's test identifiers.
class AdOffer {
 public:
  static AdManager& addTo(WidgetFactory& make, SceneObject& startMenu, const AdSettings& settings = {});
};
