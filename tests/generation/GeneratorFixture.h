/*
 * Builds an endless generator with known settings and records the monsters that appear while
 * frames run. A test makes templates with kind(), adjusts the ranges from setting(), hands both to
 * generator(), and then calls run(), which steps the world and fills the made list after each
 * frame. Growth steps are counted from the captured log, which is why set-up clears it. Frames run
 * by other means leave the made list untouched.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "generation/EndlessModeGeneratorController.h"
#include "platform/services/Log.h"
#include "weapons/Weapon.h"

// A run in play with an endless generator to build: monster templates turned to face down the
// screen, each with a gun, and a record of every copy the generator made, frame by frame.
class GeneratorFixture : public EnemyFixture {
 public:
  using Direction = MonsterController::MovementDirection;
  inline static const glm::quat kFacingDown = glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f)));

  // A snapshot from the end of the frame in which the monster was first seen. The position and
  // time do not change afterwards, even when the monster moves or is destroyed.
  struct Made {
    Handle<MonsterAIController> monster;
    std::string kind;
    glm::vec3 at;
    double time;
  };

 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    // The guns read the selected plane's damage.
    gameManager().playerSaveData.planeSaveData = std::vector<PlayerSaveData::PlaneSaveData>(1);
    Log::clearCapture();
  }

  // The controller and the gun are authored switched off, so a test can tell whether a spawner
  // switched them on: the endless generator does, the pattern spawner leaves them off. The low
  // default health of 5 also tells the template's own value from a drawn one.
  static TemplateRef kind(const std::string& name, std::int32_t health = 5) {
    return MakeTemplate(name, [health](SceneObject& root) {
      root.setTag("Enemy");
      root.transform().setLocalRotation(kFacingDown);
      root.addComponent<SphereCollider>().setRadius(0.5f);
      MonsterAIController& monster = root.addComponent<MonsterAIController>();
      monster.max_hp = health;
      monster.commands = {{Direction::Back, 300.0f, 0.0f, 10.0f, 0.08f}};
      monster.setEnabled(false);
      SceneObject& effect = root.world().createObject("Explosion", &root.transform());
      effect.setActive(false);
      monster.ps = effect;
      SceneObject& gun = root.world().createObject("Gun", &root.transform());
      Weapon& weapon = gun.addComponent<Weapon>();
      weapon.character = root;
      weapon.shooting = false;
      weapon.setEnabled(false);
    });
  }

  // The growth curve holds the step's length in seconds, then the growth of health, score and
  // ramming damage. One step takes health from 100 to 110, the upper score from 20 to 24 and the
  // lower damage from 1 to 1.5. Set sizes are drawn from 3 to 6 and cut to whole numbers, which
  // gives three to five monsters.
  static EndlessModeRandomMonsterSpawnSetting setting() {
    EndlessModeRandomMonsterSpawnSetting s;
    s.xRange = {-3.0f, 3.0f};
    s.hp = {100.0f, 120.0f};
    s.score = {10.0f, 20.0f};
    s.collideDamage = {1.0f, 4.0f};
    s.continueNumber = {3.0f, 6.0f};
    s.timeInterval = {2.0f, 3.0f};
    s.growCurve = {5.0f, 0.1f, 0.2f, 0.5f};
    return s;
  }

  // The generator "Generator" at `at` (under `parent`, if given), started in the next frame.
  EndlessModeGeneratorController& generator(const EndlessModeRandomMonsterSpawnSetting& s,
                                            std::vector<TemplateRef> monsters, std::vector<TemplateRef> bosses,
                                            bool creating = true, const glm::vec3& at = {0.0f, 0.0f, 20.0f},
                                            Transform* parent = nullptr) {
    EndlessModeGeneratorController* built = nullptr;
    // The fields are filled inside the build step so that they are all in place before the
    // component starts.
    world.build([&] {
      SceneObject& object = world.createObject("Generator", parent);
      // The position is local, so a generator under a parent moves along with it.
      object.transform().setLocalPosition(at);
      built = &object.addComponent<EndlessModeGeneratorController>();
      built->prefabsForRandom = std::move(monsters);
      built->prefabsBossForRandom = std::move(bosses);
      built->randomsSetting = s;
      built->creating = creating;
    });
    return *built;
  }

  // Frames of 1/64 s for `seconds`, noting every monster that appeared.
  void run(double seconds) {
    // Only whole frames are run, so the span is rounded up: 1.6 s is 102.4 frames of 1/64 s and
    // runs 103.
    const double until = world.time().gameTime() + seconds;
    while (world.time().gameTime() < until) {
      world.runFrame(kTimedFrame);
      noteNewMonsters();
    }
  }

  std::vector<Made> madeOf(const std::string& name) const {
    std::vector<Made> found;
    std::copy_if(made.begin(), made.end(), std::back_inserter(found), [&](const Made& m) { return m.kind == name; });
    return found;
  }

  // Relies on the generator logging exactly "Upgrade" once for each growth step, and counts from
  // the last time the capture was cleared.
  static int upgrades() {
    return static_cast<int>(std::count_if(Log::captured().begin(), Log::captured().end(),
                                          [](const LogLine& line) { return line.text == "Upgrade"; }));
  }

  std::vector<Made> made;

 private:
  // A monster is known by its handle, so one that stays in play is noted once. Root objects
  // without a monster controller are skipped, and the kind is the name the copy carries from its
  // template. A test that builds several generators must clear the list itself.
  void noteNewMonsters() {
    for (SceneObject* root : world.rootObjects()) {
      MonsterAIController* monster = root->getComponent<MonsterAIController>();
      if (!monster) continue;
      const Handle<MonsterAIController> handle(monster);
      if (std::any_of(made.begin(), made.end(), [&](const Made& m) { return m.monster == handle; })) continue;
      made.push_back({handle, root->name(), root->transform().position(), world.time().gameTime()});
    }
  }
};
