/*
 * Runs the plane's skills as routines that spread over several frames. Each public skill call
 * builds its routine and passes it to use, which decides whether it starts and spends the snacks.
 * The routine switches its effect on, waits, switches it off and clears usingSkill, which lets
 * snacks be collected again. Changes to the snack count made here are followed by
 * CheckSnackAmount, which keeps the buttons in step.
 */
#include "player/PlayerSkill.h"

#include <utility>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "player/Player.h"

namespace {
constexpr std::size_t kShieldParticlesChild = 1;

void logSpeed(const Player& plane) { Log::info(fmt::format("{}", plane.movementSpeed)); }
}  // namespace

void PlayerSkill::start() {
  // Brings the buttons in line with the starting count, before any snack is collected.
  CheckSnackAmount(snackAmount);
  shieldEm = transform().child(kShieldParticlesChild).sceneObject().getComponent<ParticleSystem>();
}

void PlayerSkill::Snack(std::int32_t value) {
  if (usingSkill) value = 0;
  snackAmount = value;
  CheckSnackAmount(value);
}

void PlayerSkill::CheckSnackAmount(std::int32_t value) {
  Log::info(fmt::format("Check skill amount = {}", value));
  for (const Handle<Button>& button : skills) {
    // A button goes with the interface that holds it; the plane's keys still work without it.
    if (Button* b = button.get()) b->setInteractable(value != 0);
  }
}

void PlayerSkill::InvincibleSwitch(Player& player) { use(kShield, shield, shieldRoutine(player)); }

void PlayerSkill::Speedup(Player& player) { use(kSpeed, speedShield, speedRoutine(player, speedMultiple, speedTime)); }

void PlayerSkill::WaveAOE() { use(kWave, aoeShield, waveRoutine()); }

void PlayerSkill::use(SkillIndex skill, const Handle<SceneObject>& effect, Routine routine) {
  if (Button* button = skills[skill].get()) button->sceneObject().setActive(false);
  // The count also keeps a second skill from starting: while one runs, Snack stores 0, so this
  // test turns the other away without looking at usingSkill.
  if (effect.required("the skill's visual").activeSelf() || snackAmount == 0) return;  // the routine is dropped unrun
  usingSkill = true;
  startRoutine(std::move(routine));
  snackAmount = 0;
  CheckSnackAmount(0);
}

Routine PlayerSkill::shieldRoutine(Handle<Player> player) {
  player.required("the shielded plane").invincible = true;
  Log::info("invincible on");
  shieldEm.required("the shield's particle system").emissionRate = kShieldParticlesPerSecond;
  shield.required("the shield's visual").setActive(true);
  AudioManager::PlayFeedback("Shield");
  co_await WaitForSeconds{static_cast<float>(invincibleBuffSec)};
  // The plane may have gone during the wait, so it is looked up again through the handle instead
  // of through a reference kept from before.
  if (Player* plane = player.get()) plane->invincible = false;
  shieldEm.required("the shield's particle system").emissionRate = 0.0f;
  Log::info("invincible off");
  shield.required("the shield's visual").setActive(false);
  usingSkill = false;
}

// The factor and the duration are copied into the routine, so changing speedMultiple midway cannot
// upset the division that undoes the multiplication: 10 becomes 27 at 2.7, then 10 again. The
// factor must not be 0.
Routine PlayerSkill::speedRoutine(Handle<Player> player, float factor, std::int32_t seconds) {
  Player& plane = player.required("the sped-up plane");
  logSpeed(plane);
  speedShield.required("the speed-up's visual").setActive(true);
  plane.movementSpeed *= factor;
  logSpeed(plane);
  AudioManager::PlayFeedback("SpeedUp");
  co_await WaitForSeconds{static_cast<float>(seconds)};
  speedShield.required("the speed-up's visual").setActive(false);
  if (Player* still = player.get()) {  // a plane that is gone has no speed to give back
    still->movementSpeed /= factor;
    logSpeed(*still);
  }
  usingSkill = false;
}

Routine PlayerSkill::waveRoutine() {
  // The scale may still be 34.8 from an earlier wave. The loop's first pass sets it to 0 before
  // the first wait, so no frame passes with the old scale and the new radius.
  aoe.required("the shock wave's sphere").setRadius(1.0f);
  aoeShield.required("the shock wave's visual").setActive(true);
  AudioManager::PlayFeedback("ShockWave");
  for (int i = 0; i < kWaveFrames; ++i) {
    // The radius stays 1 and the scale does the growing: 0 on the first pass, 2 when i is 10, and
    // 34.8 on the last, when i is 174.
    aoe.required("the shock wave's sphere")
        .transform()
        .setLocalScale(glm::vec3(kWaveGrowthPerFrame * static_cast<float>(i)));
    // Grows by rendered frames, but holds while the game is paused: no physics step could
    // let it reach anything then, and the snacks spent on it would be lost.
    co_await NextFrame{};
    co_await WaitUntil{[this] { return world().time().timeScale() != 0.0f; }};
  }
  aoeShield.required("the shock wave's visual").setActive(false);
  aoe.required("the shock wave's sphere").setRadius(0.0f);
  usingSkill = false;
}
