/*
 * Tests watching a replay inside the test process, on a run the program has recorded first.
 * ReplayWatch plays the recorded frames and seeks among them. ReplayScreen sits on top of it,
 * deciding how many recorded frames a displayed frame plays and turning the overlay's commands
 * into pause, speed or a wanted seek. That seek is only noted: the caller collects it with
 * takeSeek() and carries it out on the ReplayWatch. The last tests need no recording and check the
 * speed steps, the caption's texts and the overlay's buttons alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FreshFolder.h"
#include "ProgramRun.h"
#include "app/ReplayCaption.h"
#include "app/ReplayControls.h"
#include "app/ReplayOverlay.h"
#include "app/ReplayScreen.h"
#include "app/ReplayWatch.h"
#include "platform/widgets/Text.h"
#include "replay/ReplayFile.h"

namespace fs = std::filesystem;

namespace {

// Half a minute of the challenge stage flown by the autopilot, recorded by the program itself.
class ReplayWatchTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so each records afresh. A failed ASSERT here keeps the
  // test body from running, so the tests may use recorded_ without checking it.
  void SetUp() override {
    folder_ = freshFolder();
    const ProgramRun run =
        ProgramRun::start(folder_, "--headless --autopilot --scene 2 --seed 4 --seconds 30 --data-dir rec");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const auto& e : fs::directory_iterator(folder_ / "rec" / "replays"))
      recorded_ = ReplayFile::readForPlayback(e.path());
    ASSERT_TRUE(recorded_.has_value());
  }

  static ReplayWatch watch() { return ReplayWatch(*recorded_, 1, (folder_ / "watch").string()); }

  // The report and frame count where straight playback first reaches `seconds`.
  static nlohmann::json playedStraightTo(double seconds) {
    // finished() ends the loop when the target lies past the recording, as with the 1e9 s used
    // below.
    ReplayWatch straight = watch();
    while (straight.secondsPlayed() < seconds && !straight.finished()) straight.playFrame();
    return stateOf(straight);
  }

  // The frame count is added so that two states that look alike at different frames still compare
  // as different.
  static nlohmann::json stateOf(ReplayWatch& w) {
    nlohmann::json state = w.stateReport();
    state["frames"] = w.world().time().frameCount();
    return state;
  }

  static inline fs::path folder_;
  static inline std::optional<EncodedReplay> recorded_;
};

TEST_F(ReplayWatchTest, ASeekLandsWhereStraightPlaybackDoesForwardOrBack) {
  const nlohmann::json at20 = playedStraightTo(20.0);
  // The target of 20 s is approached from 0, 5 and 25 s, so both directions are covered, and the
  // result must equal the frame-by-frame playback above.
  const struct {
    const char* way;
    double playedFirst;
  } cases[] = {{"from the start", 0.0}, {"forward from 5 s", 5.0}, {"back from 25 s", 25.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    ReplayWatch sought = watch();
    sought.seek(c.playedFirst, nullptr);
    std::vector<double> shares;
    sought.seek(20.0, [&](double share) { shares.push_back(share); });
    EXPECT_EQ(stateOf(sought), at20);
    ASSERT_FALSE(shares.empty()) << "a seek tells how far it has come";
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_LE(shares.back(), 1.0);
  }
}

// A Chinese watcher sees the run's texts in Chinese, and the run plays as it did.
TEST_F(ReplayWatchTest, AReplayShowsItsTextsInTheWatchersLanguageAndPlaysTheSame) {
  ReplayWatch chinese(*recorded_, 1, (folder_ / "watch").string(), Language::SimplifiedChinese);
  while (chinese.secondsPlayed() < 20.0 && !chinese.finished()) chinese.playFrame();
  EXPECT_EQ(chinese.world().find("Managers/UI/PauseMenu/Title")->getComponent<Text>()->text(), "已暂停");
  nlohmann::json state = stateOf(chinese);
  nlohmann::json english = playedStraightTo(20.0);
  // The language may change the texts on screen but nothing in the report, or this comparison
  // would fail.
  EXPECT_EQ(state, english);
}

TEST_F(ReplayWatchTest, ASeekPastTheEndStopsAtTheLastFrame) {
  ReplayWatch w = watch();
  w.seek(1e9, nullptr);
  EXPECT_TRUE(w.finished());
  EXPECT_EQ(w.world().time().frameCount(), playedStraightTo(1e9)["frames"]);
}

TEST_F(ReplayWatchTest, EachSpeedPlaysEveryFrameAtItsOwnRate) {
  // Speed changes how many recorded frames are played per displayed frame, not how long a
  // displayed frame lasts. At ×0.5 a frame is played on every second display, starting with the
  // first, so six displays play 3 frames; at ×4 they play 24.
  const struct {
    std::size_t speed;
    std::vector<int> framesPerDisplay;
  } cases[] = {
      {0, {1, 0, 1, 0, 1, 0}},  // ×0.5
      {1, {1, 1, 1, 1, 1, 1}},
      {2, {2, 2, 2, 2, 2, 2}},
      {3, {4, 4, 4, 4, 4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ReplayControls::kSpeeds[c.speed]);
    ReplayWatch w = watch();
    ReplayScreen screen(w, ReplayCaption(w.replay(), "ChallengeStage", "run.replay"));
    screen.apply({ReplayOverlay::Command::Kind::Speed, c.speed});
    std::vector<int> played;
    for (std::size_t display = 0; display < c.framesPerDisplay.size(); ++display) {
      const std::uint64_t before = w.world().time().frameCount();
      const std::optional<double> period = screen.playDisplayFrame();
      // A period is returned even when no recorded frame was due, as on the second display at
      // ×0.5; it is missing only when nothing is playing.
      ASSERT_TRUE(period.has_value());
      EXPECT_NEAR(*period, 1.0 / 60.0, 1e-6) << "each displayed frame lasts one recorded frame's time";
      played.push_back(static_cast<int>(w.world().time().frameCount() - before));
    }
    EXPECT_EQ(played, c.framesPerDisplay);
  }
}

TEST_F(ReplayWatchTest, PauseStopsPlayingAndPlayingOnFromTheEndStartsAgain) {
  ReplayWatch w = watch();
  ReplayScreen screen(w, ReplayCaption(w.replay(), "ChallengeStage", "run.replay"));
  screen.playDisplayFrame();
  screen.apply({ReplayOverlay::Command::Kind::TogglePause});
  const std::uint64_t paused = w.world().time().frameCount();
  EXPECT_FALSE(screen.playing());
  EXPECT_FALSE(screen.playDisplayFrame().has_value());
  EXPECT_EQ(w.world().time().frameCount(), paused);

  screen.apply({ReplayOverlay::Command::Kind::TogglePause});
  screen.apply({ReplayOverlay::Command::Kind::Forward});
  // The command has not moved the replay, so the target is still counted from the current
  // position.
  EXPECT_EQ(screen.takeSeek(), w.secondsPlayed() + ReplayControls::kSeekSeconds);
  EXPECT_EQ(screen.takeSeek(), std::nullopt) << "a seek is asked for once";
  screen.apply({ReplayOverlay::Command::Kind::Back});
  // Only one frame has been played, so a step back would land below zero and is held at 0.
  EXPECT_EQ(screen.takeSeek(), 0.0) << "not before the start";

  w.seek(1e9, nullptr);
  EXPECT_FALSE(screen.playing());
  // At the end there is nothing left to resume, so the same command asks for a seek to the start
  // instead.
  screen.apply({ReplayOverlay::Command::Kind::TogglePause});
  EXPECT_EQ(screen.takeSeek(), 0.0);
  EXPECT_TRUE(screen.playing() || w.finished());
}

TEST(ReplayControls, SpeedsStepWithinTheirRange) {
  ReplayControls controls;
  EXPECT_EQ(controls.speed(), 1.0f);
  controls.slower();
  controls.slower();
  EXPECT_EQ(controls.speed(), 0.5f);
  // More steps than there are speeds: stepping stops at the last one, as the second slower() above
  // stopped at 0.5.
  for (int i = 0; i < 5; ++i) controls.faster();
  EXPECT_EQ(controls.speed(), 4.0f);
  // An index past the last speed must not take the speed out of the range either.
  controls.setSpeed(9);
  EXPECT_EQ(controls.speed(), 4.0f);
}

TEST(ReplayCaption, NamesTheRunWithItsDateWhenTheFileNameTellsIt) {
  // Fixes the time zone so that the expected 21:15 does not depend on the machine's; tzset() makes
  // the change take effect.
  setenv("TZ", "UTC", 1);
  tzset();
  Replay run;
  run.seed = 42;
  run.score = 1250;
  run.outcome = GameState::LevelClear;
  // The date comes from the name's leading digits: 20270103-211500 becomes 2027-01-03 21:15,
  // without the seconds. A name such as best-endless has none, so the caption leaves the date out.
  const ReplayCaption dated(run, "ChallengeStage", "20270103-211500-000-challengestage.replay");
  EXPECT_EQ(dated.title(), "skyraid - replay of Challenge stage, 2027-01-03 21:15");
  EXPECT_EQ(dated.run(), "Challenge stage · 2027-01-03 21:15");
  EXPECT_EQ(dated.seed(), "Seed 42");
  EXPECT_EQ(dated.result(), "Final score 1250 · victory");

  run.outcome = GameState::InGame;
  const ReplayCaption undated(run, "EndlessMode", "best-endless");
  EXPECT_EQ(undated.title(), "skyraid - replay of Endless mode");
  EXPECT_EQ(undated.run(), "Endless mode");
  EXPECT_EQ(undated.result(), "Score 1250 · left before the end");

  run.outcome = GameState::LevelFail;
  const ReplayCaption chinese(run, "ChallengeStage", "20270103-211500-000-challengestage.replay",
                              Language::SimplifiedChinese);
  EXPECT_EQ(chinese.title(), "skyraid - 挑战关卡回放，2027-01-03 21:15");
  EXPECT_EQ(chinese.seed(), "种子 42");
  EXPECT_EQ(chinese.result(), "最终得分 1250 · 失败");
}

// What a finger presses is the button drawn there, on a phone-sized and a desktop window.
TEST(ReplayOverlay, EachButtonDrawnIsTheOnePressedThere) {
  using Kind = ReplayOverlay::Command::Kind;
  Replay run;
  const ReplayCaption caption(run, "ChallengeStage", "run.replay");
  ReplayControls controls;
  controls.setSpeed(2);
  const struct {
    const char* label;
    ReplayOverlay::Command command;
  } buttons[] = {{"−10 s", {Kind::Back}},    {"Pause", {Kind::TogglePause}}, {"+10 s", {Kind::Forward}},
                 {"×0.5", {Kind::Speed, 0}}, {"×1", {Kind::Speed, 1}},       {"×2", {Kind::Speed, 2}},
                 {"×4", {Kind::Speed, 3}}};
  for (const glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
    SCOPED_TRACE(screen.x);
    const ReplayOverlay overlay(screen);
    // 75 s of play is what the caption line must show as 1:15, checked at the end of the loop.
    const std::vector<OverlayBox> boxes = overlay.boxes({caption, controls, 75.0, false, std::nullopt, std::nullopt});
    for (const auto& b : buttons) {
      SCOPED_TRACE(b.label);
      // Boxes are found by their exact text, so the labels above need the real minus and
      // multiplication signs, not a hyphen or an x.
      const auto drawn =
          std::find_if(boxes.begin(), boxes.end(), [&](const OverlayBox& box) { return box.text == b.label; });
      ASSERT_NE(drawn, boxes.end());
      // Pressing the centre of the drawn box ties drawing to hit testing: moving one without the
      // other fails here.
      EXPECT_EQ(overlay.commandAt((drawn->min + drawn->max) * 0.5f), b.command);
      EXPECT_GE(drawn->max.y - drawn->min.y, 44.0f) << "big enough for a finger";
      EXPECT_GE(drawn->min.x, 0.0f);
      EXPECT_LE(drawn->max.x, static_cast<float>(screen.x));
    }
    EXPECT_EQ(overlay.commandAt(glm::vec2(screen) * 0.5f), std::nullopt) << "the middle of the run is no button";
    EXPECT_TRUE(
        std::any_of(boxes.begin(), boxes.end(), [](const OverlayBox& box) { return box.text == "Replay · 1:15"; }));
  }
}

}  // namespace
