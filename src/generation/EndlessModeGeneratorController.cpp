/*
 * Runs three independent routines that share `creating`, `origin` and `randomsSetting`: one starts
 * monster sets, one may create bosses, and one grows the ranges the other two draw from. Sets and
 * bosses both end in createSwitchedOn, which instantiates the template and applies the current
 * ranges. The random draws come from the world's one game generator, so adding or reordering a
 * draw changes what all later draws yield.
 */
#include "generation/EndlessModeGeneratorController.h"

#include "enemies/MonsterAIController.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "weapons/Weapon.h"

Handle<EndlessModeGeneratorController> EndlessModeGeneratorController::instance;

// A later generator replaces an earlier one: there is one per endless scene.
void EndlessModeGeneratorController::awake() {
  instance = this;
  endless = this;
}

void EndlessModeGeneratorController::start() {
  // Taken before the routines start, because moveToDrawnX writes this point back with just its X
  // redrawn; otherwise the generator would jump to a Y and Z of 0.
  origin = transform().localPosition();
  startRoutine(GenerateMonsterHandler());
  startRoutine(GenerateBossHandler());
  startRoutine(UpgradeMonsters());
}

void EndlessModeGeneratorController::moveToDrawnX() {
  origin.x = randomsSetting.xRange.draw(world().gameRandom());
  transform().setLocalPosition(origin);
}

Routine EndlessModeGeneratorController::GenerateMonsterHandler() {
  while (creating) {
    moveToDrawnX();
    // The set runs as a routine of its own, so the wait below separates the starts of sets, and a
    // long set can overlap the next one.
    startRoutine(CreateMonsterSet(transform().position()));
    co_await WaitForSeconds{randomsSetting.timeInterval.draw(world().gameRandom())};
  }
}

Routine EndlessModeGeneratorController::CreateMonsterSet(glm::vec3 orginMove) {
  // Leaves before any draw, so an empty list uses up no random numbers and the index draw below
  // has at least one entry to pick from.
  if (prefabsForRandom.empty()) co_return;
  Random& random = world().gameRandom();
  // Kept in the parent's space and converted back for each monster: if the parent has moved 10
  // units since the set began, the next monster appears 10 units further along too.
  glm::vec3 firstPos = inCarrier(orginMove);
  const std::int32_t numberOfEnemy = randomsSetting.continueNumber.drawWhole(random);
  const float intervalOfTime = random.range(kSpacingMinSeconds, kSpacingMaxSeconds);
  const float intervalOfDistance = random.range(-kSpacingMaxDistance, kSpacingMaxDistance);
  // The upper bound is excluded, so the draw is 0 or 1, the two values of CreateMode.
  const auto mode = static_cast<CreateMode>(random.range(0, 2));
  // Held for the whole set: the list may change while the set waits between its monsters.
  const int planeNum = random.range(0, static_cast<int>(prefabsForRandom.size()));
  const TemplateRef prefab = prefabsForRandom[static_cast<std::size_t>(planeNum)];
  for (std::int32_t created = 0; created < numberOfEnemy; ++created) {
    // The step is added before creation, so even the first monster is off the starting point: from
    // X 1 with a step of 2 they appear at 3, 5 and 7.
    if (mode == CreateMode::Moving) firstPos.x += intervalOfDistance;
    createSwitchedOn(*prefab, carried(firstPos), &MonsterAIController::EndlessMonsterInitStats);
    co_await WaitForSeconds{intervalOfTime};
  }
}

glm::vec3 EndlessModeGeneratorController::inCarrier(const glm::vec3& worldPoint) const {
  const Transform* carrier = transform().parent();
  return carrier ? carrier->inverseTransformPoint(worldPoint) : worldPoint;
}

glm::vec3 EndlessModeGeneratorController::carried(const glm::vec3& carrierPoint) const {
  const Transform* carrier = transform().parent();
  return carrier ? carrier->transformPoint(carrierPoint) : carrierPoint;
}

Routine EndlessModeGeneratorController::GenerateBossHandler() {
  while (creating) {
    Random& random = world().gameRandom();
    // A draw above 0.5 brings a boss; otherwise this turn only waits.
    if (random.range(0.0f, 1.0f) > kBossChance) {
      moveToDrawnX();
      CreateBoss(transform().position());
    }
    co_await WaitForSeconds{random.range(kBossMinSeconds, kBossMaxSeconds)};
  }
}

void EndlessModeGeneratorController::CreateBoss(glm::vec3 orginMove) {
  if (prefabsBossForRandom.empty()) return;
  const int index = world().gameRandom().range(0, static_cast<int>(prefabsBossForRandom.size()));
  createSwitchedOn(*prefabsBossForRandom[static_cast<std::size_t>(index)], orginMove,
                   &MonsterAIController::EndlessBossInitStats);
}

void EndlessModeGeneratorController::createSwitchedOn(const Template& prefab, const glm::vec3& at,
                                                      InitStats initStats) {
  SceneObject& made = world().instantiate(prefab, at);
  if (MonsterAIController* controller = made.getComponentInChildren<MonsterAIController>()) {
    controller->setEnabled(true);
    // The statistics are set after activation, from the ranges as they stand now, so monsters of
    // one set made after a growth step get the grown values.
    controller->ManuelActivate();
    (controller->*initStats)(randomsSetting);
  }
  if (Weapon* weapon = made.getComponentInChildren<Weapon>()) weapon->setEnabled(true);
}

Routine EndlessModeGeneratorController::UpgradeMonsters() {
  while (creating) {
    const EndlessModeGrowCurve& grow = randomsSetting.growCurve;
    // The growth comes before the wait, so the first step applies as soon as this routine runs.
    // The steps compound: at -0.2 an interval of 10 s becomes 8 s, then 6.4 s.
    randomsSetting.hp.Multiply(grow.hpGrowPrecentage);
    randomsSetting.score.Multiply(grow.scoreGrowPrecentage);
    randomsSetting.collideDamage.Multiply(grow.collideDamageGrowPrecentage);
    randomsSetting.timeInterval.Multiply(kSetsSpeedUp);
    Log::info("Upgrade");
    co_await WaitForSeconds{grow.timeInterval};
  }
}
