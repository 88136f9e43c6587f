/*
 * Drives the options screen by scripted clicks and drags, checking its labels, the stored
 * preferences and the files that a progress reset touches. The fixture resolves widget names below
 * the panel and plants a save, three best files and one ordinary replay in the test's data folder.
 * The reset tests take the files' bytes before the clicks and compare them afterwards with the
 * originals or the copies kept beside them. Frame numbers in the scripts count from the start of
 * the test, and each runTo stops between two actions so that the state in between can be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/scenes/InitialProgress.h"
#include "flow/GameManager.h"
#include "flow/OptionsMenu.h"
#include "GameScenario.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "replay/ReplayLibrary.h"
#include "replay/ReplayName.h"
#include "save/DataFile.h"
#include "save/GauntletBest.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "Managers/UI/Options/Panel";

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string, so comparing with planted text also shows that the file exists.
std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OptionsScenario : public GameScenario {
 protected:
  // An empty name means the panel itself, so shown("") asks whether the options screen is open.
  SceneObject& widget(const std::string& name) {
    SceneObject* object = world.find(name.empty() ? std::string(kPanel) : fmt::format("{}/{}", kPanel, name));
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  std::string label(const std::string& button) { return widget(button + "/Label").getComponent<Text>()->text(); }
  bool shown(const std::string& name) { return widget(name).activeInHierarchy(); }

  // A progress worth keeping, written to the save file as the game writes it.
  void playedForAWhile() {
    GameManager& game = GameManager::_instance.required("game manager");
    game.playerSaveData.money = 5000;
    game.playerSaveData.highestScoreInEndlessMode = 1234;
    game.SaveData();
  }
  fs::path saveFile() const { return dataDir / "playersavedata.txt"; }
  fs::path keptFile() const { return keptFileOf(saveFile()); }
  // The suffix goes after the whole file name, extension included, so the copy lies in the same
  // folder as its original.
  static fs::path keptFileOf(const fs::path& file) { return file.string() + OptionsMenu::kBeforeResetSuffix; }

  // The progress kept beside the save: the gauntlet's best and the best runs' replays (their
  // bytes stand in for real ones), and one replay of the rotation.
  std::vector<fs::path> bestsBeside() const {
    // The order matters: the gauntlet's best, then the challenge replay, then the endless one.
    // keptBestsBeside writes by these indices, and the tests pair them with the entries of
    // bytesOfBests.
    return {dataDir / GauntletBest::kFileName, dataDir / ReplayLibrary::kFolderName / ReplayLibrary::kBestChallenge,
            dataDir / ReplayLibrary::kFolderName / ReplayLibrary::kBestEndless};
  }
  // Left out of bestsBeside because a reset must not move it.
  fs::path rotationReplay() const {
    return dataDir / ReplayLibrary::kFolderName / (std::string("20261224-120000-000-endless") + ReplayName::kExtension);
  }
  void keptBestsBeside() {
    // Opening an ofstream does not create folders, so the replay folder has to come first.
    fs::create_directories(dataDir / ReplayLibrary::kFolderName);
    GauntletBest{5, 1520}.write(bestsBeside()[0].string());
    // Each stream is a temporary, closed at the end of its statement, so the bytes are on disk
    // before a test reads them.
    std::ofstream(bestsBeside()[1]) << "the challenge's best run";
    std::ofstream(bestsBeside()[2]) << "the endless mode's best run";
    std::ofstream(rotationReplay()) << "a run of the rotation";
  }
  std::vector<std::string> bytesOfBests() const {
    std::vector<std::string> bytes;
    for (const fs::path& file : bestsBeside()) bytes.push_back(bytesOf(file));
    return bytes;
  }
};

TEST_F(OptionsScenario, SlidersAndSwitchesChangeThePreferencesAndKeepThemWhenLetGo) {
  int stores = 0;
  // Counts how often the preferences are stored, which is apart from how often their values
  // change: a drag changes the volume before anything is stored.
  world.preferences().onStore([&](const Preferences::Values&) { ++stores; });
  script("f2 click Managers/MenuBar/OptionsButton\n");
  runTo(4);
  ASSERT_TRUE(shown(""));
  EXPECT_EQ(label("FullscreenButton"), "Fullscreen: Off");
  EXPECT_EQ(label("VibrationButton"), "Vibration: On");
  EXPECT_FLOAT_EQ(widget("MusicSlider").getComponent<Slider>()->value(), 1.0f);

  // A finger drags the music slider to a quarter of its length and lets go.
  const ScreenRect& track = *widget("MusicSlider").getComponent<ScreenRect>();
  const glm::vec2 low = track.screenMin();
  const glm::vec2 high = track.screenMax();
  const float y = (low.y + high.y) * 0.5f;
  // A point a quarter along the track: on one from x = 100 to x = 300 it would be 150.
  const float quarter = low.x + (high.x - low.x) * 0.25f;
  // The finger goes down just inside the right end, where a slider at 1.0 stands, moves in frame 8
  // and lifts in frame 10. Stopping at frame 9 therefore catches the new volume while the drag is
  // still on.
  script(
      fmt::format("f6 down 0 {0} {1}\nf8 move 0 {2} {1}\nf10 up 0 {2} {1}\n"
                  "f12 click {3}/FullscreenButton\nf14 click {3}/VibrationButton\n",
                  high.x - 2.0f, y, quarter, kPanel));
  runTo(9);
  EXPECT_NEAR(world.preferences().values().musicVolume, 0.25f, 0.01f) << "heard while dragging";
  EXPECT_EQ(stores, 0) << "kept only once let go";
  runTo(11);
  EXPECT_EQ(stores, 1);
  runTo(15);
  const Preferences::Values chosen = world.preferences().values();
  EXPECT_TRUE(chosen.fullscreen);
  EXPECT_FALSE(chosen.vibration);
  EXPECT_FLOAT_EQ(chosen.effectsVolume, 1.0f);
  EXPECT_EQ(label("FullscreenButton"), "Fullscreen: On");
  EXPECT_EQ(label("VibrationButton"), "Vibration: Off");
  // One store for the released slider and one for each of the two switches.
  EXPECT_EQ(stores, 3);
  Preferences::Values left = chosen;  // the window or page left fullscreen by its own means
  left.fullscreen = false;
  // No frame runs between this call and the check of the label, so the screen has to follow within
  // set itself.
  world.preferences().set(left);
  EXPECT_EQ(label("FullscreenButton"), "Fullscreen: Off") << "the open screen follows";

  script(fmt::format("f16 click {}/CloseButton\nf18 click Managers/MenuBar/OptionsButton\n", kPanel));
  runTo(19);
  EXPECT_NEAR(widget("MusicSlider").getComponent<Slider>()->value(), 0.25f, 0.01f) << "opens on what was chosen";
}

// The language button switches every text at once, the menu's beneath the screen as well as its
// own, and the panels opened later come up in it; the choice is kept.
TEST_F(OptionsScenario, TheLanguageButtonSwitchesEveryTextAtOnceAndIsKept) {
  int stores = 0;
  world.preferences().onStore([&](const Preferences::Values&) { ++stores; });
  script(fmt::format("f2 click Managers/MenuBar/OptionsButton\nf4 click {}/LanguageButton\n", kPanel));
  // Stops after the screen opens and before the language click in frame 4, to read the English
  // texts first.
  runTo(3);
  EXPECT_EQ(label("LanguageButton"), "Language: English");
  // Takes a full path, unlike label, because these texts lie outside the options panel.
  const auto text = [this](const char* path) { return world.find(path)->getComponent<Text>()->text(); };
  EXPECT_EQ(text("Managers/UI/StartMenu/QuitButton/Label"), "Quit");
  EXPECT_EQ(text("Managers/UI/StartMenu/LevelSelect/StageNumber"), "Stage 2/7");
  runTo(5);
  EXPECT_EQ(world.preferences().values().language, Language::SimplifiedChinese);
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(label("LanguageButton"), "语言：简体中文");
  EXPECT_EQ(label("FullscreenButton"), "全屏：关");
  EXPECT_EQ(label("CloseButton"), "关闭");
  EXPECT_EQ(text("Managers/UI/StartMenu/QuitButton/Label"), "退出");
  EXPECT_EQ(text("Managers/UI/StartMenu/LevelSelect/StageNumber"), "第 2/7 关");
  EXPECT_EQ(text("Managers/UI/StartMenu/LevelSelect/StageName"), "挑战");
  EXPECT_EQ(text("Managers/MenuBar/AchievementsButton/Label"), "成就");

  script(fmt::format("f6 click {}/CloseButton\nf8 click Managers/MenuBar/AchievementsButton\n", kPanel));
  runTo(9);
  EXPECT_EQ(text("Managers/UI/Achievements/ChallengeCleared"), "任务未完成");
  EXPECT_EQ(text("Managers/UI/Achievements/EndlessBest"), "最高分：0");

  script(
      fmt::format("f10 click Managers/UI/Achievements/CloseButton\nf12 click Managers/MenuBar/OptionsButton\n"
                  "f14 click {}/LanguageButton\n",
                  kPanel));
  runTo(15);
  EXPECT_EQ(world.preferences().values().language, Language::English);
  // The achievements card was closed before the language changed back, so this shows that a closed
  // panel's texts are switched too.
  EXPECT_EQ(text("Managers/UI/Achievements/ChallengeCleared"), "Mission uncompleted");
  EXPECT_EQ(label("LanguageButton"), "Language: English");
}

// Goes through the dialog twice: first declining, which must leave the save and make no copy, then
// confirming.
TEST_F(OptionsScenario, ResetProgressAsksFirstThenStartsOverKeepingTheOldSaveAndBestsBeside) {
  playedForAWhile();
  keptBestsBeside();
  // Taken before any click, since the confirmed reset replaces the save and moves the bests away.
  const std::string played = bytesOf(saveFile());
  const std::vector<std::string> bests = bytesOfBests();
  script(
      fmt::format("f2 click Managers/MenuBar/OptionsButton\nf4 click {0}/ResetButton\n"
                  "f6 click {0}/Confirm/KeepButton\n",
                  kPanel));
  runTo(5);
  EXPECT_TRUE(shown("Confirm"));
  runTo(7);
  EXPECT_FALSE(shown("Confirm"));
  EXPECT_EQ(GameManager::_instance.required("game manager").playerSaveData.money, 5000) << "kept";
  EXPECT_FALSE(fs::exists(keptFile()));

  script(fmt::format("f8 click {0}/ResetButton\nf10 click {0}/Confirm/ResetButton\n", kPanel));
  runTo(60);  // through the loading panel into a fresh start scene
  EXPECT_EQ(bytesOf(keptFile()), played);
  // Fetched again after the reload, because the start scene comes back with new managers and a
  // reference from before would be to the old one.
  const GameManager& game = GameManager::_instance.required("game manager");
  EXPECT_EQ(game.gameState, GameState::MainMenu);
  EXPECT_EQ(game.playerSaveData.money, InitialProgress::record().money) << "the fresh managers read the reset file";
  EXPECT_EQ(game.playerSaveData.highestScoreInEndlessMode, 0);
  EXPECT_EQ(world.find("Managers/UI/StartMenu/Money")->getComponent<Text>()->text(),
            fmt::format("${}", InitialProgress::record().money));
  // The bests go with the progress they were set in, each kept beside as the save is; a new
  // best run of any mode is the next one settled. The rotation is a history of runs, no progress.
  for (std::size_t i = 0; i < bestsBeside().size(); ++i) {
    SCOPED_TRACE(bestsBeside()[i]);
    EXPECT_FALSE(fs::exists(bestsBeside()[i]));
    // Each copy must match the bytes of its own original, so copies swapped between two bests
    // would fail here.
    EXPECT_EQ(bytesOf(keptFileOf(bestsBeside()[i])), bests[i]);
  }
  EXPECT_EQ(bytesOf(rotationReplay()), "a run of the rotation");
  EXPECT_EQ(world.find("Managers/UI/StartMenu/LevelSelect/Carousel/Entry6/Best")->getComponent<Text>()->text(),
            "No best run yet");
}

// A second reset keeps the first one's copies: each takes the next free name.
TEST_F(OptionsScenario, EachResetKeepsItsOwnCopiesOfTheSaveAndBests) {
  std::uint64_t at = 2;
  std::vector<std::string> saves;
  std::vector<std::vector<std::string>> bests;
  for (int reset = 0; reset < 2; ++reset) {
    playedForAWhile();
    GameManager& game = GameManager::_instance.required("game manager");
    // Makes the two saves differ, 5000 in the first pass and 5001 in the second, so that one copy
    // cannot pass for the other.
    game.playerSaveData.money += reset;
    game.SaveData();
    // Planted again in each pass, because the reset before it took the bests away.
    keptBestsBeside();
    std::ofstream(bestsBeside()[1]) << "the challenge's best run before reset " << reset;
    saves.push_back(bytesOf(saveFile()));
    bests.push_back(bytesOfBests());
    script(
        fmt::format("f{1} click Managers/MenuBar/OptionsButton\nf{2} click {0}/ResetButton\n"
                    "f{3} click {0}/Confirm/ResetButton\n",
                    kPanel, at, at + 2, at + 4));
    at += 60;
    runTo(at);
  }
  // The first copy has the plain kept name and the second has ".1" added after it.
  const auto copy = [](const fs::path& kept, int reset) {
    return reset == 0 ? kept : fs::path(fmt::format("{}.{}", kept.string(), reset));
  };
  // Checked only after both resets, so the first copies are shown to have outlived the second
  // reset.
  for (int reset = 0; reset < 2; ++reset) {
    SCOPED_TRACE(reset);
    EXPECT_EQ(bytesOf(copy(keptFile(), reset)), saves[static_cast<std::size_t>(reset)]);
    for (std::size_t i = 0; i < bestsBeside().size(); ++i) {
      EXPECT_EQ(bytesOf(copy(keptFileOf(bestsBeside()[i]), reset)), bests[static_cast<std::size_t>(reset)][i]);
    }
  }
}

// Whichever step fails (the copy of the save, the new save), the save and every best stay as they were.
TEST_F(OptionsScenario, AResetThatFailsHalfWayChangesNothing) {
  playedForAWhile();
  keptBestsBeside();
  const std::string played = bytesOf(saveFile());
  const std::vector<std::string> bests = bytesOfBests();
  // The order picks the step that fails: blocking the first path stops the copy of the save, while
  // blocking the second lets that copy through and stops the writing of the new save.
  const fs::path blocked[] = {DataFile::tempPathFor(keptFile().string()), DataFile::tempPathFor(saveFile().string())};
  std::uint64_t at = 2;
  for (const fs::path& temp : blocked) {
    SCOPED_TRACE(temp);
    // Without this, the second pass could find the first pass's log line and succeed on it.
    Log::clearCapture();
    // Puts a folder where the temporary file would go, so opening that path for writing fails. The
    // entry inside keeps the folder from being removed as an empty one.
    fs::create_directories(temp / "in-the-way");  // the file cannot be written
    script(
        fmt::format("f{1} click Managers/MenuBar/OptionsButton\nf{2} click {0}/ResetButton\n"
                    "f{3} click {0}/Confirm/ResetButton\nf{4} key Escape\nf{5} key Escape\n",
                    kPanel, at, at + 2, at + 4, at + 40, at + 42));
    // With `at` = 2 this stops at frame 40, two frames before the first Escape, while the failure
    // message is still up.
    runTo(at + 38);
    EXPECT_TRUE(shown("Confirm/Failed"));
    EXPECT_EQ(bytesOf(saveFile()), played);
    EXPECT_EQ(bytesOfBests(), bests);
    // The progress in memory has to survive as well as the file, or the next save would write the
    // reset after all.
    EXPECT_EQ(GameManager::_instance.required("game manager").playerSaveData.money, 5000);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
    const auto& lines = Log::captured();
    // rfind with position 0 matches only at the start of the line, so this is a prefix test.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text.rfind("Progress not reset: ", 0) == 0; }));
    runTo(at + 44);  // backed out of the dialog, then the screen
    // Clears this pass's obstacle so that the next one gets past the copy and fails at the new
    // save.
    fs::remove_all(temp);
    at += 50;
  }
}

}  // namespace
