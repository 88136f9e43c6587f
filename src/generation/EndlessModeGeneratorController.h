#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "flow/GeneratorSwitch.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "shared/EndlessModeRandomMonsterSpawnSetting.h"

class MonsterAIController;

// The endless scene's enemy generator. From its first activation, while `creating` is set, it
// starts sets of one monster kind at random X and intervals, may create a boss every 3 to 5 s,
// and at every step of the grow curve widens the health, score and ramming-damage ranges and
// makes the sets come faster. The game manager clears `creating` when the plane is destroyed in
// the endless scene; each routine ends at its next turn, while sets under way are completed.
// Its place, and the points of a set under way, are kept in its parent's space, so that a
// generator carried by the scrolling rig creates every enemy ahead of the plane however far the
// rig has flown since the set began.
class EndlessModeGeneratorController : public GeneratorSwitch {
 public:
  enum class CreateMode : std::int32_t {
    Straight = 0,  // every monster of a set at the same point
    Moving = 1,    // each monster one X step further than the one before
  };

  static constexpr float kSpacingMinSeconds = 0.3f;
  static constexpr float kSpacingMaxSeconds = 0.9f;
  static constexpr float kSpacingMaxDistance = 5.0f;  // X step of a moving set, either way
  static constexpr float kBossChance = 0.5f;
  static constexpr float kBossMinSeconds = 3.0f;
  static constexpr float kBossMaxSeconds = 5.0f;
  static constexpr float kSetsSpeedUp = -0.2f;  // the time between sets becomes 80 % at each step

  static Handle<EndlessModeGeneratorController> instance;

  // An empty list creates nothing of its kind (a run without bosses, say) rather than failing.
  std::vector<TemplateRef> prefabsBossForRandom;
  std::vector<TemplateRef> prefabsForRandom;
  EndlessModeRandomMonsterSpawnSetting randomsSetting;

  // Creates one set starting at the world point, a monster every 0.3 to 0.9 s; the point rides
  // with the generator's parent while the set is under way.
  Routine CreateMonsterSet(glm::vec3 orginMove);
  void CreateBoss(glm::vec3 orginMove);

 protected:
  void awake() override;
  void start() override;

 private:
  using InitStats = void (MonsterAIController::*)(const EndlessModeRandomMonsterSpawnSetting&);

  Routine GenerateMonsterHandler();
  Routine GenerateBossHandler();
  Routine UpgradeMonsters();
  // Draws the next X and moves there.
  void moveToDrawnX();
  // World points to and from the space of the generator's parent (the world, if it has none).
  glm::vec3 inCarrier(const glm::vec3& worldPoint) const;
  glm::vec3 carried(const glm::vec3& carrierPoint) const;
  // A copy of the template switched on: its command player started and given its statistics,
  // then its weapon enabled.
  void createSwitchedOn(const Template& prefab, const glm::vec3& at, InitStats initStats);

  glm::vec3 origin{0.0f};  // in the parent's space
};
