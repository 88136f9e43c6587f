/*
 * Turns a stage plan into scene objects: play area edges, lone monsters, squads, the boss
 * encounter and the boss warning. Squads and the boss encounter are trigger zones set at their
 * distance along z, with their monsters as children, while loners carry their own waking
 * component. The scene must already hold "Rig" and "HUD", and a missing one or an unknown monster
 * kind stops the build with an exception. The report later walks the same "Stage" tree to count
 * its monsters.
 */
#include "content/templates/ChallengeStage.h"

#include <stdexcept>
#include <string>

#include "audio/BossAudioLoop.h"
#include "content/panels/WidgetFactory.h"
#include "content/sound/AudioSetup.h"
#include "content/stage/Stage.h"
#include "content/templates/Bestiary.h"
#include "content/templates/BossRig.h"
#include "content/templates/PlayAreaEdges.h"
#include "enemies/BossDangerSign.h"
#include "enemies/EncounterBossMonsterPrefabParent.h"
#include "enemies/Monster.h"
#include "enemies/MonsterAIController.h"
#include "enemies/MonsterActive.h"
#include "enemies/MonsterPrefabParent.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Text.h"
#include "weapons/DisableWeaponOnCountDown.h"

namespace {
const glm::vec3 kBandSize{20.0f, 6.0f, 2.0f};  // a zone across the flight path

// The stage's monsters all start inside the view: its bottom edge need not reach far to the sides.
constexpr float kBottomEdgeWidth = 24.0f;

const glm::vec3 kWarningSize{24.0f, 6.0f, 2.0f};
constexpr float kWarningFlashSpeed = -0.02f;  // from full down to 40 % in 30 frames and back
constexpr float kWarningFont = 120.0f;

// Throws with the path in the message, so a scene built in the wrong order fails here by name and
// callers can use the reference without a null test.
SceneObject& required(World& world, const char* path) {
  SceneObject* found = world.find(path);
  if (!found) throw std::logic_error(std::string("the challenge stage needs ") + path);
  return *found;
}

// The position is set in world space after parenting, so `at` is a place on the flight path and
// not an offset from the parent.
SceneObject& zone(World& world, const std::string& name, Transform* parent, const glm::vec3& at,
                  const glm::vec3& size) {
  SceneObject& object = world.createObject(name, parent);
  object.setLayer(ChallengeStage::kZoneLayer);
  object.transform().setPosition(at);
  object.addComponent<BoxCollider>().setSize(size);
  return object;
}

// The plan's flat coordinates map to x and z: a monster at (1.5, 40) is created at (1.5, 0, 40),
// on the plane's height of zero. Each kind must carry a MonsterAIController on its root object.
SceneObject& place(World& world, const StageMonster& monster, Transform& parent) {
  const TemplateRef kind = Bestiary::named(monster.kind);
  if (!kind) throw std::logic_error("the challenge stage has no monster kind " + monster.kind);
  SceneObject& placed =
      world.instantiate(*kind, {monster.at.x, 0.0f, monster.at.y}, Bestiary::kFacingThePlane, &parent);
  MonsterAIController& flight = *placed.getComponent<MonsterAIController>();
  // Commands and loop are optional and independent: whatever the plan leaves out keeps the value
  // authored in the template, so a stage may change the route and keep the looping.
  if (monster.commands) flight.commands = *monster.commands;
  if (monster.loop) flight.loop = *monster.loop;
  return placed;
}

void encounters(World& world, SceneObject& stage, const Stage& plan) {
  int count = 0;
  for (const StageMonster& loner : plan.loners) {
    SceneObject& monster = place(world, loner, stage.transform());
    // The number runs over all loners, not per kind: a drone, a fighter and a second drone get 1,
    // 2 and 3 after their names.
    monster.setName(monster.name() + std::to_string(++count));
    monster.addComponent<MonsterActive>();
  }
  // Squads are numbered afresh, so the first is "Squad1" however many loners came before.
  count = 0;
  for (const StageSquad& squad : plan.squads) {
    SceneObject& parent =
        zone(world, "Squad" + std::to_string(++count), &stage.transform(), {0.0f, 0.0f, squad.wakeAt}, kBandSize);
    parent.addComponent<MonsterPrefabParent>();
    if (squad.briefFire) parent.addComponent<DisableWeaponOnCountDown>();
    for (const StageMonster& member : squad.members) place(world, member, parent.transform());
  }
}

void bossEncounter(World& world, SceneObject& stage, const StageBoss& boss) {
  // Guards and boss share this one zone as parent, so reaching it concerns them together. BossRig
  // looks up the HUD and the plane while building, so both must exist by now.
  SceneObject& encounter = zone(world, "BossEncounter", &stage.transform(), {0.0f, 0.0f, boss.encounterAt}, kBandSize);
  encounter.addComponent<EncounterBossMonsterPrefabParent>();
  for (const StageMonster& guard : boss.guards) place(world, guard, encounter.transform());
  BossRig::build(world, encounter, boss);
}

void bossWarning(World& world, float warningAt) {
  WidgetFactory make(world);
  Text& text = make.hudText(required(world, "HUD"), "DangerText", TextId::BossWarning, make.at(0.5f, 0.62f),
                            {1000.0f, 200.0f}, kWarningFont);
  text.setColour({1.0f, 0.0f, 0.0f, 1.0f});
  // Hidden from the start; the danger sign below gets the reference it needs to show it.
  text.sceneObject().setActive(false);

  BossAudioLoop& music = AudioSetup::addBossMusic(world);
  // The music's own object becomes the warning zone, so sound and sign sit on one object. That is
  // why it is given its layer, position and collider here and not through zone().
  SceneObject& sign = music.sceneObject();
  sign.setLayer(ChallengeStage::kZoneLayer);
  sign.transform().setPosition({0.0f, 0.0f, warningAt});
  sign.addComponent<BoxCollider>().setSize(kWarningSize);
  BossDangerSign& danger = sign.addComponent<BossDangerSign>();
  danger.DangerText = text;
  danger.alphaSpeed = kWarningFlashSpeed;
}
}  // namespace

void ChallengeStage::build(World& world, const Stage& plan) {
  // The edges also keep every zone of the stage from meeting zones, shots and pickups.
  PlayAreaEdges::addTo(world, required(world, "Rig"), kBottomEdgeWidth);
  // The root for monsters and boss alone: the warning's text hangs under the HUD and its zone is
  // the music object, so neither is found below "Stage".
  SceneObject& stage = world.createObject("Stage");
  encounters(world, stage, plan);
  bossEncounter(world, stage, plan.boss);
  bossWarning(world, plan.boss.warningAt);
}

void ChallengeStage::addReport(StateReport& report) {
  report.addSection("monsters", [](World& w) -> nlohmann::json {
    const SceneObject* stage = w.find("Stage");
    // Without a stage in the scene the section is null, which a reader can tell apart from a stage
    // with both counts at zero.
    if (!stage) return nullptr;
    int waiting = 0;
    int inPlay = 0;
    for (const Monster* monster : stage->getComponentsInChildren<Monster>()) {
      // An enabled controller counts as woken: five monsters with two enabled give waiting 3 and
      // inPlay 2. One whose object is gone from the tree appears in neither count.
      ++(monster->enabled() ? inPlay : waiting);
    }
    return {{"waiting", waiting}, {"inPlay", inPlay}};
  });
  BossRig::addReport(report);
}
