/*
 * Walks the steps in one routine, replacing the generator's template lists at each step's time,
 * and ends early once the generator is gone or has stopped creating.
 */
#include "generation/EndlessRamp.h"

#include "generation/EndlessModeGeneratorController.h"

void EndlessRamp::start() { startRoutine(play()); }

Routine EndlessRamp::play() {
  float now = 0.0f;
  for (const Step& step : steps) {
    // Step times are absolute and the waits are differences: steps at 0, 20 and 45 wait 0, 20 and
    // 25 s. A step not later than the one before applies at once.
    if (step.at > now) co_await WaitForSeconds{step.at - now};
    now = step.at;
    EndlessModeGeneratorController* target = generator.get();
    if (!target || !target->creating) co_return;  // the run is over
    target->prefabsForRandom = step.monsters;
    target->prefabsBossForRandom = step.bosses;
    if (step.bossNow) {
      glm::vec3 centre = target->transform().localPosition();
      centre.x = 0.0f;
      const Transform* carrier = target->transform().parent();
      target->CreateBoss(carrier ? carrier->transformPoint(centre) : centre);
    }
  }
}
