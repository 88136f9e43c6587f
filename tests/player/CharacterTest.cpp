/*
 * Checks the health rule shared by the plane and its targets, and what only the plane's health
 * sets off. ChangeHP() logs the delta, caps the sum at max_hp, floors it at 0 and destroys the
 * object on death. For an object tagged "Player" it also refreshes the bar, shakes the camera when
 * hurt and fails the level on death. A recording subclass stands in for the bar, so the values
 * handed to it can be compared in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioManager.h"
#include "platform/core/TweenManager.h"
#include "player/CameraShake.h"
#include "player/Character.h"
#include "PlayerFixture.h"

namespace {

// Records what the health bar would be given, as the plane's bar does.
class RecordingCharacter : public Character {
 public:
  // Called in the middle of ChangeHP(), so hp can still be negative here.
  void healthBarUpdate() override { shown.push_back(hp); }
  std::vector<int> shown;
};

class CharacterTest : public PlayerFixture {
 protected:
  RecordingCharacter& make(const char* name, const char* tag, int maxHp) {
    SceneObject& object = world.createObject(name);
    object.setTag(tag);
    auto& character = object.addComponent<RecordingCharacter>();
    character.max_hp = maxHp;
    // Set by hand because max_hp is assigned only after the component exists, too late for the
    // filling at creation.
    character.hp = maxHp;
    return character;
  }
};

TEST_F(CharacterTest, AtCreationHealthIsFull) {
  const TemplateRef target =
      MakeTemplate("Target", [](SceneObject& root) { root.addComponent<Character>().max_hp = 40; });
  EXPECT_EQ(world.instantiate(*target).getComponent<Character>()->hp, 40);
}

TEST_F(CharacterTest, HealthRuleCapsAtMaximumAndDiesAtZeroOrBelow) {
  // For example 10 + 5 = 15 is capped to 10, and 10 - 15 = -5 is floored to 0. Landing on exactly
  // 0 is death too.
  const struct {
    int start, delta, hpAfter;
    bool dies;
  } cases[] = {{10, 5, 10, false}, {6, 3, 9, false},   {10, -3, 7, false},
               {10, -10, 0, true}, {10, -15, 0, true}, {10, 0, 10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " delta " << c.delta);
    Log::clearCapture();
    RecordingCharacter& target = make("Target", "Enemy", 10);
    target.hp = c.start;
    // Taken before the hit, because a handle turns null once its object is gone. The object
    // outlives ChangeHP() until the frame runs, which is why hp can still be read below.
    Handle<SceneObject> object = target.sceneObject();
    target.ChangeHP(c.delta);
    EXPECT_EQ(target.hp, c.hpAfter);
    EXPECT_TRUE(Log::contains("Delta " + std::to_string(c.delta)));
    EXPECT_EQ(Log::contains("Target Destroyed"), c.dies);
    EXPECT_TRUE(target.shown.empty());  // only the player's plane shows its health
    world.runFrame(kFrame);
    EXPECT_EQ(object == nullptr, c.dies);
    // Survivors are removed as well, so each case starts without the previous target.
    if (object) world.destroy(*object);
    world.runFrame(kFrame);
  }
  EXPECT_EQ(gameManager().gameState, GameState::InGame);  // a target's death fails nothing
}

TEST_F(CharacterTest, PlayerBarShowsTheValueBeforeTheFloorAndDeathFailsTheLevel) {
  world.createObject("Audio").addComponent<AudioManager>();  // knows no sounds: a play is logged
  RecordingCharacter& plane = make("Plane", "Player", 10);
  plane.ChangeHP(-4);
  plane.ChangeHP(-9);
  // 10 - 4 = 6, then 6 - 9 = -3: the bar is given the raw sum, and hp is floored to 0 afterwards.
  EXPECT_EQ(plane.shown, (std::vector<int>{6, -3}));
  EXPECT_EQ(plane.hp, 0);
  EXPECT_TRUE(Log::contains("Plane Destroyed"));
  EXPECT_EQ(Log::count("Sound: PlayerDeath not Found!"), 1u);
  EXPECT_EQ(gameManager().gameState, GameState::LevelFail);
  EXPECT_FALSE(gameManager().controller->activeSelf());
}

TEST_F(CharacterTest, SecondHitInTheFrameOfDeathDoesNothingMore) {
  world.createObject("Audio").addComponent<AudioManager>();
  RecordingCharacter& plane = make("Plane", "Player", 10);
  plane.ChangeHP(-10);
  plane.ChangeHP(-5);
  // Healing after death is ignored like a further hit, so a dead plane cannot come back within the
  // frame.
  plane.ChangeHP(20);
  EXPECT_EQ(plane.hp, 0);
  EXPECT_EQ(plane.shown, std::vector<int>{0});
  EXPECT_EQ(Log::count("Plane Destroyed"), 1u);
  EXPECT_FALSE(Log::contains("Delta -5"));
  EXPECT_EQ(Log::count("Sound: PlayerDeath not Found!"), 1u);
  EXPECT_FALSE(Log::contains("run already settled"));
}

TEST_F(CharacterTest, OnlyAHitOnThePlayerShakesTheCamera) {
  SceneObject& camera = world.createObject("Camera");
  auto& shake = camera.addComponent<CameraShake>();
  shake._degree = 3.0f;
  shake._duration = 0.2f;
  shake._endTime = 0.4f;
  RecordingCharacter& plane = make("Plane", "Player", 10);
  RecordingCharacter& target = make("Target", "Enemy", 10);
  // A shake needs both the player's tag and a negative delta. The plane's rows give 10 + 0 = 10,
  // then 12 capped to 10, then 9.
  const struct {
    RecordingCharacter& who;
    int delta;
    bool shakes;
  } cases[] = {{plane, 0, false}, {plane, 2, false}, {target, -1, false}, {plane, -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.who.name() << " " << c.delta);
    // A shake tween does not end by itself, so one left from an earlier row would count for this
    // one.
    world.tweens().cancelAll(camera);
    c.who.ChangeHP(c.delta);
    EXPECT_EQ(world.tweens().isTweening(camera), c.shakes);
  }
  EXPECT_EQ(plane.shown, (std::vector<int>{10, 10, 9}));  // a delta of 0 still refreshes the bar
}

TEST_F(CharacterTest, BaseHealthDisplayOnlyLogs) {
  SceneObject& object = world.createObject("Plane");
  object.setTag("Player");
  Character& plane = object.addComponent<Character>();
  plane.max_hp = plane.hp = 5;
  plane.ChangeHP(-1);
  // The base class has no bar to fill: its healthBarUpdate() writes this word to the log, and the
  // health still changes, 5 - 1 = 4.
  EXPECT_TRUE(Log::contains("virtual"));
  EXPECT_EQ(plane.hp, 4);
}

}  // namespace
