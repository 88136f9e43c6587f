/*
 * Stages a three-part boss, a shielded body and two hands, and follows how damage, deaths and
 * waking pass between the parts. Hits on a hand are taken off the body's combined health, that
 * health picks the body's attack pattern, and the pattern is handed to the weapon driver. Each
 * part's death takes one objective off the level, and the last one wins it. The first fixture
 * builds the boss awake or asleep; the second adds music, scrolling and a trigger volume that
 * wakes the parts zone by zone. Timing is counted in whole steps, so frame numbers are part of
 * what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "enemies/Boss3Controller.h"
#include "enemies/BossPartController.h"
#include "enemies/EncounterBossMonsterPrefabParent.h"
#include "enemies/MonsterActive.h"
#include "EnemyFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/services/Log.h"
#include "platform/widgets/Slider.h"
#include "scenery/Scrolling.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponController.h"

namespace {

using Body = Boss3Controller::AttackPattern;
using Gun = WeaponController::AttackPattern;
using Direction = MonsterController::MovementDirection;

const glm::vec4 kAuthoredJet{0.2f, 0.5f, 1.0f, 1.0f};
// The way out and the way back have equal figures, so they cancel out; the last entry has no
// travel.
const std::vector<MonsterAICommand> kPunch{{Direction::Straight, 500.0f, 0.0f, 0.5f, 0.08f},
                                           {Direction::Back, 500.0f, 0.0f, 0.5f, 0.08f},
                                           {Direction::Straight, 0.0f, 0.0f, 0.0f, 0.08f}};

// A two-handed boss in a challenge run counting its three objectives: the body at z 10 with
// its shield, weapon driver and a hidden health bar, and a hand on each side of it, each below
// an anchor of its own and facing the plane. One physics step a frame.
class BossFight : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    // One objective for each hand and one for the body: the hands' deaths bring it to 1, the
    // body's to 0.
    level().objectivesAmount = 3;
    // Tests count log lines, so whatever the base fixture logged must not be among them.
    Log::clearCapture();
  }

  // Runs one frame after assembly. An awake body adds up the health in that frame, 100 + 50 + 50 =
  // 200 with the defaults. With awake false the parts stay disabled and the sum is taken only when
  // the body is enabled later, so a test can change or hurt them first.
  void build(std::int32_t bodyHealth = 100, std::int32_t handHealth = 50, bool awake = true) {
    world.build([&] {
      SceneObject& root = world.createObject("Boss");
      SceneObject& body = world.createObject("Body", &root.transform());
      body.setTag("Enemy");
      body.transform().setPosition({0.0f, 0.0f, 10.0f});
      body.addComponent<Rigidbody>();
      body.addComponent<SphereCollider>().setRadius(1.5f);
      boss = &body.addComponent<Boss3Controller>();
      boss->max_hp = bodyHealth;
      boss->invincible = true;
      // A body that does not move keeps its place at z 10, which the explosion's position is
      // compared with.
      boss->movementSpeed = 0.0f;
      // The explosion hangs under the root and not under the body, so the body's destruction does
      // not take it along.
      boss->ps = effect(root, "BodyExplosion");
      boss->protect = world.createObject("Shield", &body.transform());
      SceneObject& turret = world.createObject("Turret", &body.transform());
      Weapon& gun = turret.addComponent<Weapon>();
      gun.character = body;
      // The weapon starts switched off; the encounter test expects it to be on once the boss has
      // been woken.
      gun.setEnabled(false);
      driver = &turret.addComponent<WeaponController>();
      driver->weapon = gun;
      boss->weaponController = driver;
      SceneObject& bar = world.createObject("BossBar");
      boss->healthbar = bar.addComponent<Slider>();
      boss->healthbarGO = bar;
      bar.setActive(false);
      leftHand = &hand(root, "Left", {-3.0f, 0.0f, 8.0f}, handHealth);
      rightHand = &hand(root, "Right", {3.0f, 0.0f, 8.0f}, handHealth);
      boss->left = leftHand;
      boss->right = rightHand;
      for (MonsterAIController* part : std::vector<MonsterAIController*>{boss, leftHand, rightHand}) {
        part->setEnabled(awake);
      }
    });
    steps(1);
  }

  SceneObject& effect(SceneObject& parent, const std::string& name) {
    SceneObject& made = world.createObject(name, &parent.transform());
    made.setActive(false);
    return made;
  }

  BossPartController& hand(SceneObject& root, const std::string& side, const glm::vec3& at, std::int32_t health) {
    // The anchor holds the hand's place in the world and the hand sits at its local zero. The
    // hand's local position is therefore its distance from rest, which the punch and bob tests
    // read.
    SceneObject& anchor = world.createObject(side + "Anchor", &root.transform());
    anchor.transform().setPosition(at);
    SceneObject& o = world.createObject(side + "Hand", &anchor.transform());
    o.setTag("Enemy");
    o.addComponent<Rigidbody>();
    o.addComponent<SphereCollider>().setRadius(0.8f);
    BossPartController& part = o.addComponent<BossPartController>();
    part.max_hp = health;
    part.movementSpeed = 0.0f;
    // Half a turn about y faces the hand down the z axis, so moving Straight lowers its z.
    part.currentAngle = {0.0f, 180.0f, 0.0f};
    part.commands = kPunch;
    part.loop = false;
    // Placed beside the hand under the anchor, so that it outlives the hand.
    part.ps = effect(anchor, side + "Explosion");
    ParticleSystem& jet = world.createObject("Jet", &o.transform()).addComponent<ParticleSystem>();
    jet.startColor = kAuthoredJet;
    part.jetParticle = jet;
    return part;
  }

  float bar() const { return boss->healthbar->value(); }
  static glm::vec4 jet(const BossPartController& part) { return part.jetParticle->startColor; }

  // Set by build, while the world owns the objects. A part is destroyed at the end of the frame it
  // dies in and its pointer must not be used after that; a test that asks about a part later takes
  // a Handle first, which then reads as empty.
  Boss3Controller* boss = nullptr;
  WeaponController* driver = nullptr;
  BossPartController* leftHand = nullptr;
  BossPartController* rightHand = nullptr;
};

// Body maximum, body health and slider range all have to take the sum together, or the bar would
// not start full.
TEST_F(BossFight, BodyCarriesTheCombinedHealthOfBodyAndHandsBehindItsShield) {
  build(100, 50);
  EXPECT_EQ(boss->max_hp, 200);
  EXPECT_EQ(boss->hp, 200);
  EXPECT_EQ(boss->healthbar->maxValue(), 200.0f);
  EXPECT_EQ(bar(), 200.0f);
  EXPECT_EQ(leftHand->max_hp, 50);  // the hands keep their own
  EXPECT_TRUE(boss->invincible);
  EXPECT_TRUE(boss->protect->activeSelf());
  EXPECT_TRUE(boss->patternAttacking);  // firing from its first frame
  EXPECT_EQ(driver->attackPattern, Gun::Missile);
}

TEST_F(BossFight, PatternFollowsTheCombinedHealthBand) {
  build(900, 50);  // combined 1000
  struct Case {
    std::int32_t hp;
    Body body;
    Gun gun;
  };
  // Health on a boundary belongs to the lower band: 801 of 1000 still fires missiles, 800 already
  // sprays. Anything from 300 down, below zero included, stays in the last band.
  const std::vector<Case> cases{{1000, Body::Missile, Gun::Missile},   {801, Body::Missile, Gun::Missile},
                                {800, Body::Spray, Gun::FollowPlayer}, {601, Body::Spray, Gun::FollowPlayer},
                                {600, Body::Circular, Gun::Rotate},    {400, Body::ShotGun, Gun::ShotGun},
                                {301, Body::ShotGun, Gun::ShotGun},    {300, Body::Spiral, Gun::RotateSpiral},
                                {-20, Body::Spiral, Gun::RotateSpiral}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    boss->hp = c.hp;
    // A running pattern holds the next one back, so without this the driver would still show the
    // gun of the row before.
    boss->patternAttacking = false;  // as if the last pattern just ended
    steps(1);
    EXPECT_EQ(boss->currentAttackPattern, c.body);
    EXPECT_EQ(driver->attackPattern, c.gun);
    EXPECT_TRUE(boss->patternAttacking);
  }
}

TEST_F(BossFight, NewBandWaitsForTheRunningPatternsFiveSecondsThenFiresWithoutPause) {
  build(900, 50);
  EXPECT_EQ(driver->attackPattern, Gun::Missile);
  boss->hp = 700;
  timedFrames(1);
  // The body's choice changes at once; only the driver lags, keeping the old pattern until its
  // time is up.
  EXPECT_EQ(boss->currentAttackPattern, Body::Spray);
  // Starts at 1 because the frame run above already belongs to the wait.
  int frames = 1;
  // The bound ends the loop with a failed count, not a hang, if the pattern never stops.
  while (driver->attackPattern == Gun::Missile && frames < 1000) {
    timedFrames(1);
    ++frames;
  }
  // Five seconds at 64 frames a second, 320 frames.
  EXPECT_EQ(frames, 5 * 64);
  // The driver idles for this one frame between the two patterns.
  EXPECT_EQ(driver->attackPattern, Gun::Idle);
  EXPECT_FALSE(boss->patternAttacking);
  timedFrames(1);
  EXPECT_EQ(driver->attackPattern, Gun::FollowPlayer);
}

TEST_F(BossFight, DamageToAHandReachesTheBodyInFullAndItsDeathCostsATenthOfTheCombinedMaximum) {
  struct Case {
    std::int32_t bodyHealth;
    std::vector<int> hits;  // on the left hand
    std::int32_t combinedAfter;
    std::int32_t handAfter;
    // Only hits on a living hand write the line, so a hit after death leaves the count as it was.
    std::size_t logged;  // "Damage Part" lines
  };
  const std::vector<Case> cases{
      {905, {-30}, 975, 20, 1},                  // 1005: a graze
      {905, {-30, -50}, 1005 - 80 - 100, 0, 2},  // overkill counts in full, then the tenth
      {899, {-50}, 999 - 50 - 99, 0, 1},         // a tenth of 999, truncated
      {905, {-50, -50}, 1005 - 50 - 100, 0, 1},  // a second hit in the frame of death finds the hand dead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bodyHealth);
    // Each row needs a new world, since the objectives, the log and the dead hand of the row
    // before would spoil its counts.
    TearDown();
    SetUp();
    build(c.bodyHealth, 50);
    for (int hit : c.hits) leftHand->ChangeHP(hit);
    // For hits of 30 and 50 the hand goes 50, 20, 0 and stops there, while the body loses the full
    // 80 and then 1005 / 10 = 100 for the death: 825.
    EXPECT_EQ(boss->hp, c.combinedAfter);
    EXPECT_EQ(bar(), static_cast<float>(c.combinedAfter));
    EXPECT_EQ(leftHand->hp, c.handAfter);
    EXPECT_EQ(level().objectivesAmount, c.handAfter > 0 ? 3 : 2);
    EXPECT_EQ(Log::count("Damage Part"), c.logged);
  }
}

// A hand's zone wakes it before the encounter wakes the body, so a hand can be hit or shot down
// first. The body, woken later, still counts both hands' maximum (the bands mean what they
// always do) and everything they lost, and the hand left over still shields and hurts it.
TEST_F(BossFight, HandsHitOrShotDownBeforeTheBodyWakesCountAsIfItHadBeenAwake) {
  struct Case {
    const char* what;
    std::vector<int> leftHits;
    std::vector<int> rightHits;
    std::int32_t bodyHealthAfterCreation;  // 0: as built; else set later, as the endless generator does
    std::int32_t combinedMax;
    std::int32_t combinedAfter;
  };
  const std::vector<Case> cases{
      {"a graze", {-30}, {}, 0, 200, 170},
      {"one hand shot down, overkill in full", {-80}, {}, 0, 200, 200 - 80 - 20},
      {"both hands shot down", {-50}, {-60}, 0, 200, 200 - 110 - 2 * 20},
      {"body health drawn after creation", {}, {-50}, 300, 400, 400 - 50 - 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    build(100, 50, false);
    // Set while the body still sleeps, so the sum is not taken yet: 300 + 50 + 50 gives the
    // maximum of 400.
    if (c.bodyHealthAfterCreation != 0) boss->max_hp = boss->hp = c.bodyHealthAfterCreation;
    // Hands killed below are gone after the next frame, so from here on they are asked about
    // through handles.
    const Handle<BossPartController> left = leftHand;
    const Handle<BossPartController> right = rightHand;
    for (int hit : c.leftHits) leftHand->ChangeHP(hit);
    for (int hit : c.rightHits) rightHand->ChangeHP(hit);
    // Lets the dead hands be destroyed, so that the body really wakes without them. It must not
    // report them as missing.
    steps(1);
    boss->setEnabled(true);
    steps(2);  // wakes, then drops the shield if both hands are gone
    EXPECT_EQ(Log::count("start on 'Body' failed: the boss's left hand is missing"), 0u);
    EXPECT_EQ(Log::count("start on 'Body' failed: the boss's right hand is missing"), 0u);
    EXPECT_EQ(boss->max_hp, c.combinedMax);
    EXPECT_EQ(boss->hp, c.combinedAfter);
    EXPECT_EQ(boss->healthbar->maxValue(), static_cast<float>(c.combinedMax));
    EXPECT_EQ(bar(), static_cast<float>(c.combinedAfter));
    // One living hand is enough to keep the shield up.
    EXPECT_EQ(boss->invincible, left || right);
    EXPECT_EQ(boss->protect->activeSelf(), left || right);
    EXPECT_EQ(level().objectivesAmount, 3 - (left ? 0 : 1) - (right ? 0 : 1));

    for (const Handle<BossPartController>& hand : {left, right}) {  // those left, shot down now
      if (!hand) continue;
      // In the graze row the left hand has 20 left, so its death takes the body from 170 to 170 -
      // 20 - 20 = 130. The tenth is of the combined maximum, not of the health remaining.
      const std::int32_t before = boss->hp;
      const std::int32_t handHealth = hand->hp;
      hand->ChangeHP(-handHealth);
      EXPECT_EQ(boss->hp, before - handHealth - c.combinedMax / 10);
    }
    // In every row both hands are dead by now, whether before or after the waking, and only the
    // body's objective is left.
    EXPECT_EQ(level().objectivesAmount, 1);
    // The first frame removes the hands, the second finds them gone and drops the shield.
    steps(2);
    EXPECT_FALSE(boss->invincible);
    EXPECT_FALSE(boss->protect->activeSelf());
  }
}

TEST_F(BossFight, ShieldDropsTheFrameAfterBothHandsAndTheThirdDeathWinsTheStage) {
  build(100, 50);
  leftHand->ChangeHP(-50);
  rightHand->ChangeHP(-50);
  EXPECT_EQ(level().objectivesAmount, 1);
  EXPECT_TRUE(leftHand->ps->activeSelf());
  steps(1);  // the hands go at the end of this frame
  EXPECT_TRUE(boss->invincible);
  steps(1);
  EXPECT_FALSE(boss->invincible);
  EXPECT_FALSE(boss->protect->activeSelf());
  EXPECT_EQ(boss->hp, 200 - 100 - 2 * 20);

  const std::int32_t kills = level().monsterKilled;
  // The hands' 100 and two tenths of 20 have left 60 of 200, so this hit brings the body to
  // exactly zero.
  boss->ChangeHP(-60);
  boss->ChangeHP(-10);  // the same frame: dead already
  EXPECT_EQ(level().objectivesAmount, 0);
  EXPECT_EQ(Log::count("victory"), 1u);
  EXPECT_EQ(gameManager().gameState, GameState::LevelClear);
  EXPECT_EQ(level().monsterKilled, kills);  // no kill, no score from the boss
  EXPECT_EQ(level().totalScore, 0);
  EXPECT_TRUE(boss->ps->activeSelf());
  // The effect was made at the root's origin, so finding it here shows that it was moved to the
  // body as it died.
  EXPECT_EQ(boss->ps->transform().position(), glm::vec3(0.0f, 0.0f, 10.0f));
  // Taken while the dead body still exists; the end of the frame must empty it.
  Handle<Boss3Controller> gone = boss;
  steps(1);
  EXPECT_FALSE(gone);
}

// A hand flashes when hit; what it passes on to the shielded body does not show on the body,
// which flashes only once its bare hull is hit.
TEST_F(BossFight, AHitFlashesWhatWasHitOnly) {
  build(100, 50);
  leftHand->ChangeHP(-5);
  EXPECT_TRUE(leftHand->_rend->flashingWhite());
  EXPECT_FALSE(rightHand->_rend->flashingWhite());
  EXPECT_FALSE(boss->_rend->flashingWhite());
  // The hand has 45 left, so this kills it.
  leftHand->ChangeHP(-50);
  rightHand->ChangeHP(-50);
  EXPECT_FALSE(boss->_rend->flashingWhite()) << "a hand's death costs the body health, not a flash";
  steps(2);
  ASSERT_FALSE(boss->invincible);
  boss->ChangeHP(-5);
  EXPECT_TRUE(boss->_rend->flashingWhite());
}

TEST_F(BossFight, PunchWindsUpRedOverThreeHundredFramesFliesItsCommandsAndSnapsBack) {
  build();
  const glm::vec3 anchor = leftHand->transform().parent()->position();
  leftHand->Punch();
  EXPECT_TRUE(leftHand->attacking);
  steps(150);
  // Red rises evenly over the 300 frames of the wind-up, so halfway through it stands at 0.5.
  EXPECT_NEAR(jet(*leftHand).r, 150.0f / 300.0f, 1e-5f);
  EXPECT_LT(jet(*leftHand).g, 0.0f);  // darkened at once; the drawing clamps it
  EXPECT_EQ(jet(*leftHand).a, 1.0f);
  // A refused punch must not start the wind-up over: the hand still has to be flying 150 steps
  // after the halfway point.
  leftHand->Punch();
  EXPECT_EQ(Log::count("it is attacking! ignore the attack command"), 1u);
  EXPECT_NEAR(leftHand->transform().position().z, anchor.z, 0.6f);  // still winding up

  // The rest of the wind-up and then 25 steps of flight, half a second at 0.02 s a step.
  steps(150 + 25);
  EXPECT_LT(leftHand->transform().position().z, anchor.z - 3.0f);  // toward the plane
  steps(40);
  EXPECT_FALSE(leftHand->attacking);
  EXPECT_EQ(jet(*leftHand), BossPartController::kRestJetColour);
  // Only x and z are checked, since a resting hand bobs in y.
  EXPECT_EQ(leftHand->transform().localPosition().x, 0.0f);
  EXPECT_EQ(leftHand->transform().localPosition().z, 0.0f);
  EXPECT_FALSE(rightHand->attacking);
}

// The looping hand is given the wind-up and 500 more steps, far longer than its list lasts once.
// An empty list has no command to come round to, so the punch must end there instead of leaving
// the hand attacking for good.
TEST_F(BossFight, LoopingHandPunchesForeverWhileAnEmptyLoopingListEndsThePunch) {
  build();
  leftHand->loop = true;
  rightHand->loop = true;
  rightHand->commands.clear();
  leftHand->Punch();
  rightHand->Punch();
  steps(300 + 500);
  EXPECT_TRUE(leftHand->attacking);
  EXPECT_FALSE(rightHand->attacking);
  // Refused because the left hand is still punching; this is the first refusal in the test, hence
  // the single log line.
  leftHand->Punch();
  EXPECT_EQ(Log::count("it is attacking! ignore the attack command"), 1u);
}

TEST_F(BossFight, RandomHandIsToldToPunchEveryOneAndAHalfSecondsOnceTheEncounterStarted) {
  build();
  // Four seconds, enough for two turns of the timer had it been running.
  steps(200);
  EXPECT_FALSE(leftHand->attacking || rightHand->attacking);  // the timer stands still
  EXPECT_NE(driver->attackPattern, Gun::Idle);                // while the weapon fires

  // With the left hand dead, only the right one can answer the timer.
  leftHand->ChangeHP(-50);
  steps(1);
  boss->activateTimer = true;
  // 74 steps are 1.48 s, just short of the first turn at 1.5 s.
  steps(74);
  EXPECT_FALSE(rightHand->attacking);
  bool punched = false;
  // A turn comes every 75 steps and may draw the dead hand, so up to twenty turns are allowed
  // before the test gives up.
  for (int i = 0; i < 20 * 75 && !punched; ++i) {
    steps(1);
    punched = rightHand->attacking;
  }
  EXPECT_TRUE(punched);  // the dead hand's turns are skipped, without a fault
}

TEST_F(BossFight, HandAtRestBobsHalfAUnitEitherSideOfItsAnchor) {
  build();
  float lowest = 0.0f;
  float highest = 0.0f;
  int middles = 0;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    const float y = leftHand->transform().localPosition().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    // Counts frames exactly at the anchor's height, so the hand has to stop in the middle too and
    // not only swap between the extremes.
    middles += y == 0.0f;
  }
  EXPECT_EQ(highest, BossPartController::kBob);
  EXPECT_EQ(lowest, -BossPartController::kBob);
  EXPECT_GE(middles, 2);
}

// The boss in its encounter zone, a hand carrying a monster zone, and the volume that wakes them.
class BossZones : public BossFight {
 protected:
  void SetUp() override {
    BossFight::SetUp();
    world.build([&] {
      SceneObject& managers = world.createObject("Audio");
      AudioManager& audio = managers.addComponent<AudioManager>();
      for (const char* name : {"Theme", "Boss"}) {
        Sound sound;
        sound.name = name;
        sound.clip = std::make_shared<const AudioClip>(name, 8000, 1, std::vector<float>(8000, 0.1f));
        // Looping keeps the sound playing however many frames a test runs, so a stopped one was
        // stopped by the game.
        sound.loop = true;
        audio.sounds.push_back(sound);
      }
      rig = &world.createObject("Rig").addComponent<Scrolling>();
      rig->speed = 3.0f;
      wall = &world.createObject("WallTrigger");
      wall->setTag("WallTrigger");
      // Starts well clear of the zones, so nothing wakes before a test moves it.
      wall->transform().setPosition({0.0f, 0.0f, -20.0f});
      wall->addComponent<Rigidbody>().setKinematic(true);
      wall->addComponent<BoxCollider>().setSize({40.0f, 6.0f, 1.0f});
    });
    // Built asleep, because here the zones have to do the waking.
    build(100, 50, false);
    world.build([&] {
      SceneObject& encounter = *world.find("Boss");
      // Two units deep around the root at z 0, so the encounter's zone reaches from z -1 to 1,
      // well away from the hands at z 8.
      encounter.addComponent<BoxCollider>().setSize({20.0f, 6.0f, 2.0f});
      encounter.addComponent<EncounterBossMonsterPrefabParent>();
      leftHand->sceneObject().addComponent<MonsterActive>();
    });
  }
  // Sets the volume down at z without sweeping through what lies between, then runs a step so that
  // the contacts begun or ended there are noticed. The volume is one unit deep and covers z - 0.5
  // to z + 0.5.
  void wallAt(float z) {
    wall->transform().setPosition({0.0f, 0.0f, z});
    steps(1);
  }
  bool playing(const std::string& name) {
    for (Sound& s : AudioManager::_instance->sounds) {
      if (s.name == name) return s.source->isPlaying();
    }
    return false;
  }

  Scrolling* rig = nullptr;
  SceneObject* wall = nullptr;
};

TEST_F(BossZones, VolumeLeavingAHandEndsTheCruiseAndBringsInTheBossMusic) {
  MonsterAIController& guard = monster<MonsterAIController>({6.0f, 0.0f, 4.0f}, 180.0f, false);
  guard.sceneObject().addComponent<MonsterActive>();
  // The jump from -20 to 4 passes over the encounter's zone without touching it, which is why the
  // body is still asleep further down.
  wallAt(4.0f);
  wallAt(6.0f);  // past an ordinary monster: it wakes and nothing else happens
  EXPECT_TRUE(guard.enabled());
  EXPECT_EQ(rig->speed, 3.0f);
  EXPECT_TRUE(playing("Theme"));
  wallAt(8.0f);
  EXPECT_TRUE(leftHand->enabled());
  EXPECT_FALSE(boss->enabled());
  EXPECT_EQ(rig->speed, 3.0f);
  // Waking the hand changed nothing in the cruise; it is the volume leaving the hand's zone that
  // stops the scrolling and swaps the music.
  wallAt(12.0f);  // past the hand, short of the encounter's zone
  EXPECT_EQ(rig->speed, 0.0f);
  EXPECT_TRUE(playing("Boss"));
  EXPECT_FALSE(playing("Theme"));
}

TEST_F(BossZones, EncounterWakesTheBossStartsItsPunchTimerAndShowsItsBar) {
  wallAt(-0.5f);  // the encounter's zone, at the boss root
  // The rig stands still although its speed setting is untouched and still reads 3 below.
  EXPECT_EQ(rig->currentSpeed(), 0.0f);
  for (const MonsterAIController* part : std::vector<MonsterAIController*>{boss, leftHand, rightHand}) {
    EXPECT_TRUE(part->enabled());
  }
  EXPECT_TRUE(driver->weapon->enabled());
  EXPECT_TRUE(boss->activateTimer);
  EXPECT_TRUE(boss->healthbarGO->activeSelf());
  EXPECT_EQ(rig->speed, 3.0f);  // no hand zone left yet
  // 1.52 s, just past the first turn of the punch timer. Both hands live, so whichever is drawn
  // must be punching.
  steps(76);
  EXPECT_TRUE(leftHand->attacking || rightHand->attacking);
}

}  // namespace
