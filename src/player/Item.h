#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "shared/itemType.h"

// A pickup left by a monster. While the game is in play it floats toward the player's plane
// at its own height, the pull growing as the gap shrinks, spinning as it goes; the plane
// collects it by touching it.
class Item : public Behaviour {
 public:
  static constexpr float kPull = 0.1f;  // share of the gap per frame is kPull ÷ d²
  static constexpr float kSpinDegreesPerSecond = 70.0f;
  static constexpr std::int32_t kMoneyValue = 10;

  itemType itemtype = itemType::snack;
  Handle<SceneObject> player;  // found at first activation, if the game is in play then
  glm::vec3 _lerp{0.0f};

 protected:
  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

 private:
  // Gives what the pickup holds to the plane that touched it; false for a kind that gives
  // nothing (the pickup then stays).
  bool give(SceneObject& plane);

  bool collected_ = false;  // a second contact in the frame of collection gives nothing more
};
