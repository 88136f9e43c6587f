/*
 * The hand bobs by tweens that update chains at the top, middle and bottom of the swing, with
 * TopBot remembering the direction, so the local height runs 0, 0.5, 0, -0.5, 0. A punch is a
 * routine guarded by attacking; it ends by putting the hand back at the anchor, where update takes
 * up the bob again. Damage and death are both reported to the body's listeners before the hand is
 * destroyed.
 */
#include "enemies/BossPartController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "flow/LevelManager.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/services/Log.h"
#include "player/CameraShake.h"

// Leaves out the base class's start, which would begin playing the command list at once.
void BossPartController::start() {
  _rb = getComponent<Rigidbody>();
  bob(kBob);
}

void BossPartController::update() {
  // Exact comparisons: the tweens end exactly on these heights.
  if (transform().localPosition().y == kBob) {
    bob(-kBob);
    TopBot = true;
  }
  if (transform().localPosition().y == 0.0f) bob(TopBot ? -kBob : kBob);
  if (transform().localPosition().y == -kBob) {
    bob(kBob);
    TopBot = false;
  }
}

void BossPartController::bob(float by) {
  world().tweens().moveY(sceneObject(), transform().position().y + by, kBobSeconds);
}

void BossPartController::Punch() {
  if (attacking) {
    Log::info("it is attacking! ignore the attack command");
    return;
  }
  startRoutine(punch());
}

Routine BossPartController::punch() {
  attacking = true;
  ParticleSystem& jet = jetParticle.required("the hand's jet");
  transitColor = jet.startColor;
  for (float i = 0.0f; i < static_cast<float>(kWindUpFrames); ++i) {
    const float share = i / static_cast<float>(kWindUpFrames);
    transitColor.r = share;
    // These subtractions add up from frame to frame: from the resting colour, green is used up by
    // step 22 and blue by step 24, while red climbs evenly to 299/300.
    transitColor.g -= share;
    transitColor.b -= share;
    jet.startColor = transitColor;
    co_await NextFrame{};
  }
  // The list must not loop: playback would not end, and attacking would refuse every later punch.
  co_await PlayCommands();
  transitColor = kRestJetColour;
  jet.startColor = transitColor;
  transform().setLocalPosition(glm::vec3(0.0f));
  attacking = false;
}

void BossPartController::ChangeHP(int delta) {
  if (dying()) return;
  Log::info("Damage Part");
  if (delta < 0) {
    AudioManager::PlayFeedbackAt("EnemyHit", transform().position());
    flashWhite();
  }
  // Passes on the whole delta, even beyond the health left: a hand with 10 hit for 30 costs the
  // body 30.
  onDamaged.invoke(delta);
  hp = std::min(max_hp, WrappingAdd(hp, delta));
  if (hp <= 0) Die();
}

void BossPartController::Die() {
  if (dying()) return;
  LevelManager& level = LevelManager::_instance.required("the level manager");
  SceneObject& effect = ps.required("the hand's death effect");
  hp = 0;
  onDieDamageBoss.invoke();
  if (CameraShake* shake = CameraShake::_instance.get()) shake->Shake();
  effect.setActive(true);
  DestroyCharacter();
  level.ObjectiveDestroyed();
}
