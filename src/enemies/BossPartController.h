#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "enemies/MonsterAIController.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Listeners.h"

class ParticleSystem;

// A hand of the two-handed boss. At rest it bobs half a unit up and down about its anchor; told
// to punch, it winds up (its jet glowing red over 300 frames), flies its command list and snaps
// back to the anchor. Every change of its health is passed on to the body first, and its death
// costs the body more and counts as one of the level's objectives. No score, no drop, no bar.
class BossPartController : public MonsterAIController {
 public:
  static constexpr int kWindUpFrames = 300;
  static constexpr float kBob = 0.5f;  // local Y of the bob's top; the bottom is its negative
  static constexpr float kBobSeconds = 0.2f;
  inline static const glm::vec4 kRestJetColour{0.361f, 0.827f, 1.0f, 1.0f};

  Handle<ParticleSystem> jetParticle;
  Listeners<std::int32_t> onDamaged;  // with every change of health, before the hand applies it
  Listeners<> onDieDamageBoss;
  bool attacking = false;  // from the start of a punch until the hand is back at rest

  // Refused, with a log line, while a punch is under way.
  void Punch();
  void ChangeHP(int delta) override;
  void Die() override;
  void afterRamming() override {}  // the boss and its hands survive a crash
  void healthBarUpdate() override {}

 protected:
  // Takes the body and rises into the bob; the commands wait for a punch.
  void start() override;
  void update() override;

 private:
  Routine punch();
  void bob(float by);

  bool TopBot = false;  // from the middle, the next bob goes down
  glm::vec4 transitColor{0.0f};
};
