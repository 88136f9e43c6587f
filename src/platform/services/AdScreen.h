#pragma once

#include <functional>

#include "platform/core/Handle.h"

class SceneObject;
class Text;
class World;

// The full-screen panel of an ad being shown, above every other canvas and kept across scene
// loads: a title, a status line, and the viewer's "Close" and "Learn more" buttons. The panel
// is modal: it takes every touch, so nothing of the game below it can be pressed, and backing
// out of it closes the ad. Object path
// "RewardedVideoAd/Screen", buttons ".../Close" and ".../LearnMore".
class AdScreen {
 public:
  static constexpr int kSortOrder = 1000;

  AdScreen(World& world, const std::function<void()>& onClose, const std::function<void()>& onLearnMore);

  void showSecondsLeft(float seconds);
  void showWatchedToTheEnd();
  // False once the panel has been destroyed, by takeDown or otherwise.
  bool isUp() const { return static_cast<bool>(root_); }
  void takeDown();

 private:
  World& world_;
  Handle<SceneObject> root_;
  Handle<Text> status_;
};
