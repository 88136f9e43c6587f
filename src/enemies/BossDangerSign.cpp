/*
 * Shows the warning text, starts its flashing and plays the boss music when a collider tagged
 * Player enters.
 */
#include "enemies/BossDangerSign.h"

#include <stdexcept>

#include <glm/glm.hpp>

#include "audio/AudioManager.h"
#include "audio/BossAudioLoop.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/widgets/Text.h"

void BossDangerSign::onTriggerEnter(Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  DangerText.required("the boss warning text").sceneObject().setActive(true);
  startRoutine(Flash());
  AudioManager::PlayFeedback("BossWarning");
  BossAudioLoop* music = getComponent<BossAudioLoop>();
  if (!music) throw std::logic_error("the boss warning '" + name() + "' has no boss music");
  music->PlayBossMusic();
}

Routine BossDangerSign::Flash() {
  glm::vec4 colour{1.0f, 0.0f, 0.0f, kTopOpacity};
  Log::info("1");  // the starting opacity
  for (int frame = 0; frame < kFlashFrames; ++frame) {
    colour.a += alphaSpeed;
    // The bounds are tested after the step, so the opacity can pass them by up to one step: with
    // alphaSpeed at -0.25 it goes 0.75, 0.5, 0.25 and then climbs again.
    if (colour.a >= kTopOpacity) alphaSpeed = -alphaSpeed;
    if (colour.a <= kLowOpacity) alphaSpeed = -alphaSpeed;
    if (Text* text = DangerText.get()) text->setColour(colour);
    co_await NextFrame{};
  }
  // Ends fully transparent; the text's object itself stays active.
  if (Text* text = DangerText.get()) text->setColour(glm::vec4(0.0f));
}
