/*
 * Turns fixed tables of positions along Z into a stage that wakes piece by piece as the rig flies
 * on. The build first sets up the edges on the rig, then hangs lone monsters, squads and the boss
 * encounter under one "Stage" object, and last puts the boss warning on the music's own object.
 * Loners carry their own waking component, while squads and the boss wait on the component of the
 * zone above them. The scene's "Rig" and "HUD" must exist beforehand, or the build throws. The
 * report finds the stage again by name.
 */
#include "content/templates/ChallengeStage.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/BossAudioLoop.h"
#include "content/panels/WidgetFactory.h"
#include "content/sound/AudioSetup.h"
#include "content/templates/Bestiary.h"
#include "content/templates/BossRig.h"
#include "content/templates/PlayAreaEdges.h"
#include "enemies/BossDangerSign.h"
#include "enemies/EncounterBossMonsterPrefabParent.h"
#include "enemies/Monster.h"
#include "enemies/MonsterActive.h"
#include "enemies/MonsterPrefabParent.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Text.h"
#include "weapons/DisableWeaponOnCountDown.h"

namespace {
using Kind = TemplateRef (*)();

// Holds the function that supplies the template, not the template itself, so these tables can be
// constants and no template is asked for until the stage is built.
struct Placement {
  Kind kind;
  glm::vec3 at;
};
// Members' positions share their origin with z and are not offsets from the zone: the first
// squad's zone lies at 100 and its fighters at 102.
struct Squad {
  float z;         // where its zone lies across the path; the squad waits just beyond it
  bool briefFire;  // its lead falls silent 3 s after it appears
  std::vector<Placement> members;
};

// Two units deep, so a zone at 100 covers 99 to 101 along the path; its width of 20 reaches 10
// either side, well past the outermost member at 3.8.
const glm::vec3 kBandSize{20.0f, 6.0f, 2.0f};  // a zone across the flight path

// The wall wakes a monster about 1.8 units before it comes into view at the top of the screen.
const std::vector<Placement> kLoners{
    {.kind = &Bestiary::drone, .at = {-2.5f, 0.0f, 80.0f}},  {.kind = &Bestiary::drone, .at = {0.0f, 0.0f, 82.0f}},
    {.kind = &Bestiary::drone, .at = {2.5f, 0.0f, 80.0f}},   {.kind = &Bestiary::saucer, .at = {-2.0f, 0.0f, 122.0f}},
    {.kind = &Bestiary::drone, .at = {3.0f, 0.0f, 120.0f}},  {.kind = &Bestiary::drone, .at = {1.5f, 0.0f, 126.0f}},
    {.kind = &Bestiary::bomber, .at = {0.0f, 0.0f, 145.0f}}, {.kind = &Bestiary::saucer, .at = {-2.5f, 0.0f, 192.0f}},
    {.kind = &Bestiary::saucer, .at = {2.5f, 0.0f, 196.0f}}, {.kind = &Bestiary::bomber, .at = {-1.5f, 0.0f, 218.0f}},
};
const std::vector<Squad> kSquads{
    {.z = 100.0f,
     .briefFire = false,
     .members = {{.kind = &Bestiary::fighter, .at = {-3.0f, 0.0f, 102.0f}},
                 {.kind = &Bestiary::fighter, .at = {3.0f, 0.0f, 102.0f}}}},
    {.z = 150.0f,
     .briefFire = false,
     .members = {{.kind = &Bestiary::drone, .at = {-3.0f, 0.0f, 151.0f}},
                 {.kind = &Bestiary::drone, .at = {3.0f, 0.0f, 151.0f}}}},
    {.z = 165.0f,
     .briefFire = true,
     .members = {{.kind = &Bestiary::fighter, .at = {0.0f, 0.0f, 166.0f}},
                 {.kind = &Bestiary::fighter, .at = {-2.5f, 0.0f, 168.0f}},
                 {.kind = &Bestiary::fighter, .at = {2.5f, 0.0f, 168.0f}}}},
    {.z = 222.0f,
     .briefFire = false,
     .members = {{.kind = &Bestiary::fighter, .at = {2.0f, 0.0f, 223.0f}},
                 {.kind = &Bestiary::fighter, .at = {-3.5f, 0.0f, 226.0f}}}},
    {.z = 240.0f,
     .briefFire = false,
     .members = {{.kind = &Bestiary::drone, .at = {-3.6f, 0.0f, 241.0f}},
                 {.kind = &Bestiary::drone, .at = {-1.8f, 0.0f, 242.0f}},
                 {.kind = &Bestiary::drone, .at = {0.0f, 0.0f, 243.0f}},
                 {.kind = &Bestiary::drone, .at = {1.8f, 0.0f, 242.0f}},
                 {.kind = &Bestiary::drone, .at = {3.6f, 0.0f, 241.0f}}}},
};
// Two saucers circle in the top corners, either side of the boss.
const std::vector<Placement> kGuards{
    {.kind = &Bestiary::saucer, .at = {-3.8f, 0.0f, 276.9f}},
    {.kind = &Bestiary::saucer, .at = {3.8f, 0.0f, 276.9f}},
};
// High on the screen once the scrolling stops: the hands punch down to the plane's line.
const glm::vec3 kBossAt{0.0f, 0.0f, 275.5f};

// The stage's monsters all start inside the view: its bottom edge need not reach far to the sides.
constexpr float kBottomEdgeWidth = 24.0f;

const glm::vec3 kWarningSize{24.0f, 6.0f, 2.0f};
constexpr float kWarningFlashSpeed = -0.02f;  // from full down to 40 % in 30 frames and back
constexpr float kWarningFont = 120.0f;

// Lets callers use the result without a null check: a missing object stops the build with an error
// that names its path.
SceneObject& required(World& world, const char* path) {
  SceneObject* found = world.find(path);
  if (!found) throw std::logic_error(std::string("the challenge stage needs ") + path);
  return *found;
}

// Gives the object only a place, a layer and a box; the caller must add the component that reacts
// when something meets it.
SceneObject& zone(World& world, const std::string& name, Transform* parent, const glm::vec3& at,
                  const glm::vec3& size) {
  SceneObject& object = world.createObject(name, parent);
  object.setLayer(ChallengeStage::kZoneLayer);
  object.transform().setPosition(at);
  object.addComponent<BoxCollider>().setSize(size);
  return object;
}

// The one way monsters other than the boss enter the stage, so they all start out turned towards
// the plane.
SceneObject& place(World& world, const Placement& p, Transform& parent) {
  return world.instantiate(*p.kind(), p.at, Bestiary::kFacingThePlane, &parent);
}

void encounters(World& world, SceneObject& stage) {
  int count = 0;
  for (const Placement& loner : kLoners) {
    SceneObject& monster = place(world, loner, stage.transform());
    // The number runs on across the kinds: the first saucer is the fourth loner and gets 4, not 1.
    monster.setName(monster.name() + std::to_string(++count));
    // Added to the placed copy, not to its template, so squad members of the same kind do not wake
    // by themselves.
    monster.addComponent<MonsterActive>();
  }
  // Starts again so that squads count from 1 instead of carrying on after the ten loners.
  count = 0;
  for (const Squad& squad : kSquads) {
    SceneObject& parent =
        zone(world, "Squad" + std::to_string(++count), &stage.transform(), {0.0f, 0.0f, squad.z}, kBandSize);
    parent.addComponent<MonsterPrefabParent>();
    if (squad.briefFire) parent.addComponent<DisableWeaponOnCountDown>();
    for (const Placement& member : squad.members) place(world, member, parent.transform());
  }
}

void bossEncounter(World& world, SceneObject& stage) {
  // Unlike a squad's, this zone lies beyond its monsters: the boss is at 275.5 and the guards at
  // 276.9, but the zone begins at 281. The boss's place is thus already well behind the wall when
  // the scrolling stops.
  SceneObject& encounter =
      zone(world, "BossEncounter", &stage.transform(), {0.0f, 0.0f, ChallengeStage::kEncounterZ}, kBandSize);
  encounter.addComponent<EncounterBossMonsterPrefabParent>();
  for (const Placement& guard : kGuards) place(world, guard, encounter.transform());
  BossRig::build(world, encounter, kBossAt);
}

void bossWarning(World& world) {
  WidgetFactory make(world);
  Text& text = make.hudText(required(world, "HUD"), "DangerText", "WARNING", make.at(0.5f, 0.62f), {1000.0f, 200.0f},
                            kWarningFont);
  text.setColour({1.0f, 0.0f, 0.0f, 1.0f});
  text.sceneObject().setActive(false);

  BossAudioLoop& music = AudioSetup::addBossMusic(world);
  // The sign shares the music's object, so one zone serves both. At 258 it leaves 24 units of path
  // before the encounter at 282.
  SceneObject& sign = music.sceneObject();
  sign.setLayer(ChallengeStage::kZoneLayer);
  sign.transform().setPosition({0.0f, 0.0f, ChallengeStage::kWarningZ});
  sign.addComponent<BoxCollider>().setSize(kWarningSize);
  BossDangerSign& danger = sign.addComponent<BossDangerSign>();
  danger.DangerText = text;
  danger.alphaSpeed = kWarningFlashSpeed;
}
}  // namespace

void ChallengeStage::build(World& world) {
  // The edges also keep every zone of the stage from meeting zones, shots and pickups.
  PlayAreaEdges::addTo(world, required(world, "Rig"), kBottomEdgeWidth);
  // Left at the origin, so positions under it read the same locally and in the world.
  SceneObject& stage = world.createObject("Stage");
  encounters(world, stage);
  bossEncounter(world, stage);
  bossWarning(world);
}

void ChallengeStage::addReport(StateReport& report) {
  // Looks the stage up on each report and captures nothing, so it yields null in a scene without
  // one.
  report.addSection("monsters", [](World& w) -> nlohmann::json {
    const SceneObject* stage = w.find("Stage");
    if (!stage) return nullptr;
    int waiting = 0;
    int inPlay = 0;
    for (const Monster* monster : stage->getComponentsInChildren<Monster>()) {
      // The conditional picks the counter itself, so the increment lands on one of the two. A
      // monster counts as waiting until it is enabled, and one that has been removed is in neither
      // count.
      ++(monster->enabled() ? inPlay : waiting);
    }
    return {{"waiting", waiting}, {"inPlay", inPlay}};
  });
  BossRig::addReport(report);
}
