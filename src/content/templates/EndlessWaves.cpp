#include "content/templates/EndlessWaves.h"

#include <vector>

#include "content/templates/Bestiary.h"
#include "content/templates/EndlessBoss.h"
#include "content/templates/PlayerRig.h"
#include "content/templates/WaveSource.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "generation/EndlessModeGeneratorController.h"
#include "generation/EndlessRamp.h"
#include "platform/core/World.h"
#include "platform/services/StateReport.h"

namespace {
// Where a run starts; the generator widens hp, score and ramming damage and shortens the time
// between sets every 15 s. Health and damage suit the first plane: 10 health, 1 damage a bullet.
const EndlessModeRandomMonsterSpawnSetting kOpening{
    .xRange = {-3.2f, 3.2f},  // inside a phone's view, which is about 4.9 either side
    .hp = {3.0f, 6.0f},
    .score = {10.0f, 30.0f},
    .collideDamage = {1.0f, 2.0f},
    .continueNumber = {2.0f, 4.0f},  // 2 or 3
    .timeInterval = {5.0f, 7.0f},
    .growCurve = {.timeInterval = 15.0f,
                  .hpGrowPrecentage = 0.15f,
                  .scoreGrowPrecentage = 0.1f,
                  .collideDamageGrowPrecentage = 0.1f},
};

}  // namespace

void EndlessWaves::build(World& world) {
  SceneObject& object = WaveSource::build(world, "Generator");
  EndlessModeGeneratorController& generator = object.addComponent<EndlessModeGeneratorController>();
  const TemplateRef drone = Bestiary::facingThePlane(Bestiary::drone());
  const TemplateRef fighter = Bestiary::facingThePlane(Bestiary::fighter());
  const TemplateRef saucer = Bestiary::facingThePlane(Bestiary::saucer());
  const TemplateRef bomber = Bestiary::facingThePlane(Bestiary::bomber());
  const TemplateRef boss = EndlessBoss::twoHanded();
  // The first minute teaches: drones that fly straight at the plane, then weaving fighters,
  // circling saucers, and the heavy bombers with the first boss; bosses come at random after it.
  generator.prefabsForRandom = {drone};
  EndlessRamp& ramp = object.addComponent<EndlessRamp>();
  ramp.generator = generator;
  ramp.steps = {{.at = 12.0f, .monsters = {drone, fighter}, .bosses = {}, .bossNow = false},
                {.at = 24.0f, .monsters = {drone, fighter, saucer}, .bosses = {}, .bossNow = false},
                {.at = 36.0f, .monsters = {drone, fighter, saucer, bomber}, .bosses = {boss}, .bossNow = true}};
  generator.randomsSetting = kOpening;
  generator.creating = true;
  PlayerRig::holdUntilArmed(world, {generator, ramp});  // the first set meets an armed plane
}

void EndlessWaves::addReport(StateReport& report) {
  report.addSection("endless", [](World& w) -> nlohmann::json {
    const EndlessModeGeneratorController* generator = EndlessModeGeneratorController::instance.get();
    if (!generator) return nullptr;
    const auto range = [](const RandomRange& r) { return nlohmann::json::array({r.left, r.right}); };
    const EndlessModeRandomMonsterSpawnSetting& s = generator->randomsSetting;
    int monsters = 0;
    int bosses = 0;
    for (const SceneObject* enemy : w.findAllWithTag("Enemy")) {
      const MonsterAIController* monster = enemy->getComponent<MonsterAIController>();
      if (!monster || !monster->enabled() || dynamic_cast<const BossPartController*>(monster)) continue;
      ++(dynamic_cast<const Boss3Controller*>(monster) ? bosses : monsters);
    }
    return {{"creating", generator->creating},
            {"hp", range(s.hp)},
            {"score", range(s.score)},
            {"collideDamage", range(s.collideDamage)},
            {"timeInterval", range(s.timeInterval)},
            {"monsters", monsters},
            {"bosses", bosses}};
  });
}
