/*
 * Checks an audio manager by looking at the audio sources it makes and at the log. The manager
 * comes up when scene 0 loads and builds its sources from the fixture's registry as it stands
 * then, so a test that needs an extra or changed sound edits the registry before that load. After
 * it, sounds are started and stopped by name, further scene loads switch the music, and frames of
 * a chosen length move playback on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AudioTestWorld.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/rendering/Camera.h"
#include "platform/services/Random.h"

namespace {

using AudioManagerTest = AudioTestWorld;

// Lines of other levels are passed over. The cast below turns count_if's signed result into the
// unsigned type that the tests compare with 0u and 1u.
std::size_t warnings() {
  const auto& lines = Log::captured();
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Warning; }));
}

// The two added sounds lie past the limits: volume 1.5 must come out as 1, pitch 0.01 as 0.1 and
// pitch 9 as 3, while Shrill's volume of 0.25 is in range and passes unchanged.
TEST_F(AudioManagerTest, GivesEachSoundItsOwnSilentSourceAndStartsTheTheme) {
  registry.push_back(sound("Quiet", false, 1.5f, 0.01f));  // outside the authored limits
  registry.push_back(sound("Shrill", false, 0.25f, 9.0f));
  world.scenes().loadSceneNow(0);

  const auto sources = manager().sceneObject().getComponents<AudioSource>();
  // Fatal on purpose, since the loop indexes the sources by registry position.
  ASSERT_EQ(sources.size(), registry.size());
  for (std::size_t i = 0; i < registry.size(); ++i) {
    SCOPED_TRACE(registry[i].name);
    AudioSource& s = *sources[i];
    EXPECT_EQ(manager().sounds[i].source.get(), &s) << "sources follow the registry's order";
    EXPECT_EQ(s.clip(), registry[i].clip);
    EXPECT_EQ(s.loop(), registry[i].loop);
    EXPECT_FALSE(s.playOnAwake());
    EXPECT_EQ(s.isPlaying(), registry[i].name == "Theme") << "only the theme starts by itself";
  }
  EXPECT_FLOAT_EQ(source("Quiet").volume(), 1.0f);
  EXPECT_FLOAT_EQ(source("Quiet").pitch(), 0.1f);
  EXPECT_FLOAT_EQ(source("Shrill").volume(), 0.25f);
  EXPECT_FLOAT_EQ(source("Shrill").pitch(), 3.0f);
}

TEST_F(AudioManagerTest, PlayRestartsFromTheBeginningAndStopSilences) {
  world.scenes().loadSceneNow(0);
  manager().Play("PlayerDeath");
  EXPECT_TRUE(playing("PlayerDeath"));
  world.runFrame(0.25f);
  EXPECT_NEAR(source("PlayerDeath").time(), 0.25, 0.03);

  // Without a restart the time would run on to about 0.35, far outside the 0.03 s allowed around
  // 0.1.
  manager().Play("PlayerDeath");
  world.runFrame(0.1f);
  EXPECT_NEAR(source("PlayerDeath").time(), 0.1, 0.03) << "a second Play starts over";

  manager().Stop("PlayerDeath");
  manager().Stop("Theme");
  EXPECT_FALSE(playing("PlayerDeath"));
  EXPECT_FALSE(playing("Theme"));
  EXPECT_EQ(warnings(), 0u);
}

// A hit sound with three voices and a 0.1 s gap: plays past three take the oldest voice,
// plays inside the gap are dropped, and Stop silences every voice.
TEST_F(AudioManagerTest, ASoundOfSeveralVoicesTakesTheOldestAndDropsPlaysInsideItsGap) {
  Sound hit = sound("Hit");
  hit.voices = 3;
  hit.minGap = 0.1;
  registry.push_back(hit);
  world.scenes().loadSceneNow(0);
  const Sound& entry = manager().sounds.back();
  // The first voice sits in source and the others in moreSources, hence 3 - 1 = 2; the next line
  // indexes both.
  ASSERT_EQ(entry.moreSources.size(), 2u);
  std::vector<AudioSource*> voices{entry.source.get(), entry.moreSources[0].get(), entry.moreSources[1].get()};
  const auto times = [&] {
    std::vector<double> t;
    // A silent voice reads -1, which keeps it apart from one that has just started and stands at
    // 0.
    for (const AudioSource* v : voices) t.push_back(v->isPlaying() ? v->time() : -1.0);
    return t;
  };

  // Steps of 0.125 s are longer than the 0.1 s gap, so no play is dropped here. They are also
  // exact in binary, which lets the times be compared without a tolerance.
  for (int i = 0; i < 3; ++i) {
    manager().Play("Hit");
    world.runFrame(0.125f);
  }
  EXPECT_EQ(times(), (std::vector<double>{0.375, 0.25, 0.125})) << "three copies side by side";
  // All three voices are busy, so the one at 0.375 restarts and reads 0.125 a step later, while
  // the others move from 0.25 to 0.375 and from 0.125 to 0.25.
  manager().Play("Hit");
  world.runFrame(0.125f);
  EXPECT_EQ(times(), (std::vector<double>{0.125, 0.375, 0.25})) << "the fourth took the oldest";

  // The second voice is now the oldest and restarts. Had the later play counted too, the third
  // would have restarted as well and read 0.0625 at the end, not 0.375.
  manager().Play("Hit");
  world.runFrame(0.0625f);
  manager().Play("Hit");  // 0.0625 s after the last start: inside the gap
  world.runFrame(0.0625f);
  EXPECT_EQ(times(), (std::vector<double>{0.25, 0.125, 0.375})) << "one start for the two plays";

  manager().Stop("Hit");
  EXPECT_EQ(times(), (std::vector<double>{-1.0, -1.0, -1.0}));
}

// The player's setting multiplies the sound's own volume: 0.5 under effects at 0.8 gives 0.4.
// Settings of 2 and -1 act as 1 and 0.
TEST_F(AudioManagerTest, ThePlayersVolumesScaleMusicAndEffectsApartOverEachSoundsOwn) {
  registry.push_back(sound("Quiet", false, 0.5f));
  world.scenes().loadSceneNow(0);
  manager().setVolumes(0.25f, 0.8f);
  EXPECT_FLOAT_EQ(source("Theme").volume(), 0.25f);
  EXPECT_FLOAT_EQ(source("Quiet").volume(), 0.4f);
  EXPECT_FLOAT_EQ(manager().musicVolume(), 0.25f);
  manager().setVolumes(2.0f, -1.0f);
  EXPECT_FLOAT_EQ(source("Theme").volume(), 1.0f);
  EXPECT_FLOAT_EQ(source("Quiet").volume(), 0.0f);
}

// The camera of the play scenes, straight down over the origin: a sound is heard from where it
// shows across the screen, half way to a speaker at the screen's edge and no further beyond it.
TEST_F(AudioManagerTest, PlayAtPansBySeenPositionAndPlayCentres) {
  world.scenes().loadSceneNow(0);
  SceneObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({2.0f, 15.0f, 0.0f});
  eye.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  const Camera& camera = eye.addComponent<Camera>();
  const glm::vec2 screen = world.input().screenSize();
  // Half the view's height at a distance, times the screen's width over its height, is half its
  // width there. The ground is 15 below the camera, a point at height 10 only 5.
  const float groundHalfWidth = camera.viewHalfHeight(15.0f) * screen.x / screen.y;
  const float lowHalfWidth = camera.viewHalfHeight(5.0f) * screen.x / screen.y;

  struct Case {
    glm::vec3 at;
    float pan;
  };
  // The pan is half the offset from the camera's X divided by the half width at that depth: half
  // way out gives 0.25, the left edge -0.5, and three half widths would give 1.5 but stop at 0.5.
  for (const Case c : {Case{{2.0f, 0.0f, 7.0f}, 0.0f}, Case{{2.0f + groundHalfWidth / 2, 0.0f, -3.0f}, 0.25f},
                       Case{{2.0f - groundHalfWidth, 0.0f, 0.0f}, -0.5f},
                       Case{{2.0f + lowHalfWidth, 10.0f, 0.0f}, 0.5f},  // nearer the camera, the view is narrower
                       Case{{2.0f + 3 * groundHalfWidth, 0.0f, 0.0f}, 0.5f}}) {
    SCOPED_TRACE(c.at.x);
    manager().PlayAt("PlayerDeath", c.at);
    EXPECT_NEAR(source("PlayerDeath").pan(), c.pan, 1e-5f);
  }
  // The source still holds the 0.5 of the last case, so Play has to set the pan back itself.
  manager().Play("PlayerDeath");
  EXPECT_EQ(source("PlayerDeath").pan(), 0.0f);
}

// A sound heard over and over varies each play a little in pitch and level, drawn from the visual
// stream: the game's stream, which replays and reports follow, is not drawn from.
TEST_F(AudioManagerTest, AVariedSoundChangesPitchAndLevelFromTheVisualStreamOnly) {
  Sound blip = sound("Blip", false, 0.5f, 1.2f);
  blip.variation = 0.05f;
  registry.push_back(blip);
  world.scenes().loadSceneNow(0);
  const Random gameBefore = world.gameRandom();
  Random visualBefore = world.visualRandom();
  manager().Play("PlayerDeath");
  // Equal streams give equal next values, so a draw made by the play would show as a mismatch.
  EXPECT_EQ(world.visualRandom().nextBits(), visualBefore.nextBits()) << "a sound without variation draws nothing";

  std::vector<float> pitches;
  std::vector<float> volumes;
  for (int i = 0; i < 40; ++i) {
    manager().Play("Blip");
    pitches.push_back(source("Blip").pitch());
    volumes.push_back(source("Blip").volume());
    world.runFrame(0.05f);
  }
  // A variation of 0.05 allows pitches from 1.14 to 1.26 and volumes from 0.475 to 0.525. The
  // spread must exceed 0.06 and 0.025, half of each range, which a constant value would fail.
  for (const auto& [values, base] : {std::pair{pitches, 1.2f}, std::pair{volumes, 0.5f}}) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    EXPECT_GE(*low, base * 0.95f - 1e-6f);
    EXPECT_LE(*high, base * 1.05f + 1e-6f);
    EXPECT_GT(*high - *low, base * 0.05f) << "spread over the range";
  }
  Random gameAfter = world.gameRandom();
  Random gameExpected = gameBefore;
  EXPECT_EQ(gameAfter.nextBits(), gameExpected.nextBits());
}

TEST_F(AudioManagerTest, ANameListedTwiceUsesItsFirstEntry) {
  registry.push_back(sound("PlayerDeath"));
  world.scenes().loadSceneNow(0);
  manager().Play("PlayerDeath");
  // The fixture's own PlayerDeath is at index 3 and the double added above at 4.
  EXPECT_TRUE(manager().sounds[3].source->isPlaying());
  EXPECT_FALSE(manager().sounds[4].source->isPlaying());
  manager().sounds[4].source->play();
  manager().Stop("PlayerDeath");
  EXPECT_TRUE(manager().sounds[4].source->isPlaying()) << "Stop reaches only the first entry too";
}

TEST_F(AudioManagerTest, AnUnknownNameIsAWarningAndTouchesNothing) {
  world.scenes().loadSceneNow(0);
  // Names must match exactly: another case, a trailing space and an empty name all miss.
  for (const char* name : {"Nope", "theme", "Theme ", ""}) {
    SCOPED_TRACE(name);
    // Emptied for each name, so that the two lines expected are one from Play and one from Stop.
    Log::clearCapture();
    manager().Play(name);
    manager().Stop(name);
    const auto& lines = Log::captured();
    ASSERT_EQ(lines.size(), 2u);
    for (const LogLine& line : lines) {
      EXPECT_EQ(line.level, LogLevel::Warning);
      EXPECT_EQ(line.text, std::string("Sound: ") + name + " not Found!");
    }
    EXPECT_TRUE(playing("Theme"));
  }
}

TEST_F(AudioManagerTest, AThemeMissingFromTheRegistryIsOnlyAWarning) {
  // Theme heads the list. The manager looks it up by itself during the load, which gives the one
  // warning although the test plays nothing.
  registry.erase(registry.begin());
  world.scenes().loadSceneNow(0);
  EXPECT_TRUE(Log::contains("Sound: Theme not Found!"));
  EXPECT_EQ(warnings(), 1u);
}

TEST_F(AudioManagerTest, ASecondManagerIsRefusedButStillPlaysItsOwnTheme) {
  world.scenes().loadSceneNow(0);
  AudioManager& first = manager();
  SceneObject& other = world.createObject("Stray");
  // The list is assigned inside the build callback, and the source count below shows that the
  // manager worked from it.
  world.build([&] { other.addComponent<AudioManager>().sounds = registry; });

  EXPECT_TRUE(Log::contains("two singleton error"));
  EXPECT_EQ(AudioManager::_instance.get(), &first);
  const AudioManager& second = *other.getComponent<AudioManager>();
  ASSERT_EQ(other.getComponents<AudioSource>().size(), registry.size());
  EXPECT_TRUE(second.sounds[0].source->isPlaying());
  EXPECT_TRUE(playing("Theme"));
}

TEST_F(AudioManagerTest, TheChallengeStageSwitchesTheMusicAndOtherScenesLeaveIt) {
  world.scenes().loadSceneNow(0);
  world.scenes().loadSceneNow(1);
  EXPECT_TRUE(playing("Theme"));
  EXPECT_FALSE(playing("ChallengeLevel"));

  world.scenes().loadSceneNow(2);
  EXPECT_FALSE(playing("Theme"));
  EXPECT_TRUE(playing("ChallengeLevel"));

  world.scenes().loadSceneNow(1);
  EXPECT_TRUE(playing("ChallengeLevel")) << "leaving the stage changes nothing by itself";
  EXPECT_EQ(warnings(), 0u);
}

TEST_F(AudioManagerTest, AnAsynchronousLoadSwitchesOnceTheSceneIsIn) {
  world.scenes().loadSceneNow(0);
  // The load takes 3 frames: after one the old music must still play, and four more are enough to
  // finish.
  world.scenes().setLoadFrames(3);
  ASSERT_TRUE(world.scenes().loadSceneAsync(2));
  world.runFrame(0.02f);
  EXPECT_TRUE(playing("Theme")) << "still loading";
  steps(4);
  EXPECT_FALSE(playing("Theme"));
  EXPECT_TRUE(playing("ChallengeLevel"));
}

// Covers both ways out of the fight: reloading the same stage, after which its theme must be
// heard, and going to another scene.
TEST_F(AudioManagerTest, BossMusicEndsWithItsScene) {
  world.scenes().loadSceneNow(0);
  world.scenes().loadSceneNow(2);
  manager().Play("Boss");
  world.scenes().loadSceneNow(2);  // a restart of the stage
  EXPECT_FALSE(playing("Boss"));
  EXPECT_TRUE(playing("ChallengeLevel"));

  manager().Play("Boss");
  world.scenes().loadSceneNow(1);
  EXPECT_FALSE(playing("Boss"));
}

TEST_F(AudioManagerTest, AFreshStartSceneBringsAFreshManagerAndTheOldOneHearsNoMore) {
  world.scenes().loadSceneNow(0);
  world.scenes().loadSceneNow(2);
  world.destroy(manager().sceneObject());  // the way back to the menu
  // This frame lets the destruction take effect, so the shared instance is empty before scene 0
  // makes a new manager; otherwise the new one would count as a second.
  world.runFrame(0.02f);
  EXPECT_FALSE(AudioManager::_instance);

  world.scenes().loadSceneNow(0);
  EXPECT_TRUE(playing("Theme"));
  EXPECT_FALSE(Log::contains("two singleton error"));
  world.scenes().loadSceneNow(2);
  EXPECT_TRUE(playing("ChallengeLevel"));
  EXPECT_EQ(warnings(), 0u);
}

}  // namespace
