/*
 * Plays the game through scripted clicks, keys and taps and checks what the player would then see:
 * game state, shown panels, texts, credited money and the JSON report. The scenario tests step a
 * world inside the test process: they hand over a script whose entries carry absolute frame
 * numbers, run to a chosen frame, then look at the managers, the scene objects or the report. The
 * script has to be handed over before its frames are run, and figures written straight into the
 * level manager must be there before the run is settled. The program tests start the real
 * executable in a folder of its own and judge it by exit code, error output, report file and the
 * files left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/services/TextTable.h"
#include "FreshFolder.h"
#include "ProgramRun.h"
#include "content/demo/DemoScene.h"
#include "content/scenes/Game.h"
#include "content/scenes/InitialProgress.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "GameScenario.h"
#include "generation/EndlessModeGeneratorController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "save/SaveManager.h"
#include "shop/LevelSelectCanvas.h"

namespace {

constexpr const char* kStart = "Managers/UI/StartMenu/LevelSelect/StartButton";
// The stage carousel opens on the challenge stage; the endless mode is the entry to its left.
constexpr const char* kChooseEndless =
    "f2 click Managers/UI/StartMenu/LevelSelect/LeftArrow\n"
    "f3 click Managers/UI/StartMenu/LevelSelect/StartButton\n";
constexpr const char* kPause = "Managers/UI/InGame/PauseButton";

// Fixture with short ways to reach the managers and the interface. The singletons are looked up on
// each call, so after a restart or a return to the menu game() and level() give the present
// managers; a test that wants to know whether the old ones are gone keeps a Handle to them.
class FlowScenario : public GameScenario {
 protected:
  // The pause toggle's work: state, frozen time and the pause menu on top.
  void expectPaused() {
    EXPECT_EQ(game().gameState, GameState::Pause);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_TRUE(shown("Managers/UI/PauseMenu"));
  }
  // False for a path that finds nothing as well as for a hidden object, so a false result alone
  // does not prove that the object exists.
  bool shown(const std::string& path) {
    const SceneObject* object = world.find(path);
    return object && Canvas::isShown(*object);
  }
  // The path must lead to an object with a Text component: neither the lookup nor the component is
  // checked before use.
  std::string text(const std::string& path) { return world.find(path)->getComponent<Text>()->text(); }
  GameManager& game() { return GameManager::_instance.required("the game manager"); }
  LevelManager& level() { return LevelManager::_instance.required("the level manager"); }
  // Adds one for each root object of that name, so a result of 1 means that no second set of
  // managers was left beside the first.
  int managerObjects() {
    int count = 0;
    for (const SceneObject* root : world.rootObjects()) count += root->name() == "Managers";
    return count;
  }
};

TEST_F(FlowScenario, StartButtonGoesThroughTheLoadingPanelIntoTheChallengeStage) {
  EXPECT_TRUE(shown("Managers/UI/StartMenu"));
  EXPECT_EQ(text("Managers/UI/StartMenu/Money"), "$0");
  EXPECT_FALSE(shown("Managers/UI/Controls"));

  script(fmt::format("f2 click {}\n", kStart));
  // Runs up to and including the frame of the click, so the loading panel is expected in that very
  // frame.
  runTo(2);
  EXPECT_EQ(game().gameState, GameState::Loading);
  EXPECT_TRUE(shown("Managers/UI/Loading"));
  EXPECT_FALSE(shown("Managers/UI/StartMenu"));
  // The reminders are kept as text ids, while the panel holds the finished text. Each id is
  // therefore looked up in the text table before the comparison, and any of the five tips will do.
  const std::vector<TextId>& tips = UIManager::_instance->reminders;
  EXPECT_EQ(tips.size(), 5u);
  const std::string tip = text("Managers/UI/Loading/Reminder");
  EXPECT_TRUE(std::ranges::any_of(tips, [&tip](TextId each) { return TextTable::get(each) == tip; }));

  const Slider& bar = *world.find("Managers/UI/Loading/ProgressBar")->getComponent<Slider>();
  // Collects the different values the bar takes: the first is read in the frame of the click, a
  // later one is added only when it differs from the last. A bar going 0, 0, 0.4, 0.4, 0.9 would
  // leave 0, 0.4, 0.9.
  std::vector<float> seen{bar.value()};
  // The frame limit ends the loop even if loading never does; the check for InGame below then
  // fails instead of the test hanging.
  while (game().gameState == GameState::Loading && frame < 32) {  // within half a second
    runTo(frame + 1);
    // The state is asked again because the frame just run may have ended the loading, and the
    // bar's value no longer counts then.
    if (game().gameState == GameState::Loading && bar.value() != seen.back()) seen.push_back(bar.value());
  }
  EXPECT_EQ(game().gameState, GameState::InGame);
  // Has to stop the test when it fails, since seen[1] is read below.
  ASSERT_GE(seen.size(), 2u) << "the bar never moved";
  EXPECT_EQ(seen.front(), 0.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen[1], 0.0f);

  EXPECT_EQ(world.scenes().activeSceneIndex(), 2);
  EXPECT_TRUE(shown("Managers/UI/InGame"));
  EXPECT_FALSE(shown("Managers/UI/Loading"));
  EXPECT_TRUE(shown("Managers/UI/Controls"));
  EXPECT_FALSE(shown("Managers/MenuBar/CreditsButton"));
  const nlohmann::json r = report.build(world);
  EXPECT_EQ(r["game"]["gameState"], "InGame");
  EXPECT_EQ(r["game"]["nextSceneIndex"], 2);
  EXPECT_EQ(r["run"]["objectivesAmount"], 3);
  EXPECT_EQ(r["run"]["sceneNumber"], 2);
  // Full health alone would also hold for a plane with 0 of 0, hence the second check that it is
  // above zero.
  EXPECT_EQ(r["player"]["hp"], r["player"]["max_hp"]);
  EXPECT_GT(r["player"]["hp"].get<int>(), 0);
}

// The pause button is clicked twice, at frames 40 and 50: the first pause is left by the resume
// button at 45, the second by the restart button at 55.
TEST_F(FlowScenario, PauseResumeAndRestartByTheirButtons) {
  script(
      fmt::format("f2 click {0}\nf40 click {1}\nf45 click Managers/UI/PauseMenu/ResumeButton\nf50 click {1}\n"
                  "f55 click Managers/UI/PauseMenu/RestartButton\n",
                  kStart, kPause));
  runTo(40);
  expectPaused();
  runTo(45);
  EXPECT_EQ(game().gameState, GameState::InGame);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(shown("Managers/UI/PauseMenu"));

  // Stops one frame before the restart click, so that the score and the handle below belong to the
  // paused run.
  runTo(54);
  ASSERT_EQ(game().gameState, GameState::Pause);
  level().totalScore = 40;
  // Turns false once the level manager it was taken from is gone. Together with the score back at
  // 0 it shows that the restart made a new run and did not just reset the old one.
  const Handle<LevelManager> pausedRun(level());
  runTo(55);
  EXPECT_EQ(game().gameState, GameState::Loading);
  // Time has to run again from the click on, while the stage is still loading, and not only once
  // play is back.
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  runTo(90);
  EXPECT_EQ(game().gameState, GameState::InGame);
  EXPECT_FALSE(pausedRun);
  EXPECT_EQ(level().totalScore, 0);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_TRUE(shown("Managers/UI/InGame"));
}

// The first Escape comes at frame 1, before the start button is clicked, and must leave the main
// menu as it is. The same key then pauses at frame 40 and resumes at 45.
TEST_F(FlowScenario, EscapePausesAndResumesOnlyInALevel) {
  script(fmt::format("f1 key Escape\nf2 click {}\nf40 key Escape\nf45 key Escape\n", kStart));
  runTo(1);
  EXPECT_EQ(game().gameState, GameState::MainMenu);
  EXPECT_FALSE(shown("Managers/UI/PauseMenu"));
  runTo(40);
  expectPaused();
  runTo(45);
  EXPECT_EQ(game().gameState, GameState::InGame);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

// Space and P pause as Escape does, but are letters of the text being typed while a field has the focus.
TEST_F(FlowScenario, SpaceAndPPauseAndResumeUnlessTextIsBeingTyped) {
  // Each key is used once to pause and once to resume, crosswise: Space at 40, P at 45, P at 50,
  // Space at 55. The keys at 61 and 62 come when a text field has the focus, and Escape at 65 is
  // pressed with the focus still there.
  script(
      fmt::format("f2 click {}\nf40 key Space\nf45 key P\nf50 key P\nf55 key Space\nf61 key P\nf62 key Space\n"
                  "f65 key Escape\n",
                  kStart));
  runTo(40);
  expectPaused();
  runTo(45);
  EXPECT_EQ(game().gameState, GameState::InGame);
  runTo(50);
  expectPaused();
  runTo(55);
  EXPECT_EQ(game().gameState, GameState::InGame);

  // The field is made only now, between the resume at 55 and the key at 61, so the earlier keys
  // are pressed with no such field in the world. The pointer is filled in by the build step and
  // used for the focus after it.
  InputField* field = nullptr;
  world.build([&] {
    SceneObject& canvas = world.createObject("NoteCanvas");
    canvas.addComponent<Canvas>();
    SceneObject& note = world.createObject("Note", &canvas.transform());
    note.addComponent<ScreenRect>(glm::vec2(400.0f, 100.0f));
    field = &note.addComponent<InputField>();
  });
  world.pointers().focus(field);
  runTo(62);
  EXPECT_EQ(game().gameState, GameState::InGame);
  // Escape is no letter, so it pauses even while the field has the focus.
  runTo(65);
  expectPaused();
}

// A window turned from portrait to landscape mid-run: the interface is laid out again for the
// new shape, so that its buttons stay on the screen and take a finger.
TEST_F(FlowScenario, AfterAResizeTheButtonsStayOnTheScreenAndTakeAFinger) {
  // Compares the corners of the rectangle with the screen size at the time of the call, so the
  // same check serves before and after a resize. Touching the edge still counts as on the screen.
  const auto expectOnScreen = [&](const std::string& path) {
    SCOPED_TRACE(path);
    const ScreenRect& rect = *world.find(path)->getComponent<ScreenRect>();
    const glm::vec2 screen(world.input().screenSize());
    EXPECT_GE(rect.screenMin().x, 0.0f);
    EXPECT_GE(rect.screenMin().y, 0.0f);
    EXPECT_LE(rect.screenMax().x, screen.x);
    EXPECT_LE(rect.screenMax().y, screen.y);
  };
  world.input().setScreenSize(1920, 1080);
  runTo(2);
  for (const char* path : {"Managers/UI/StartMenu/QuitButton", kStart, "Managers/MenuBar/AchievementsButton"}) {
    expectOnScreen(path);
  }
  // Turned to portrait before the stage is entered, so that the next change to 1920 by 1080 is the
  // turn in the middle of a run.
  world.input().setScreenSize(1080, 1920);
  runTo(3);
  enterChallengeStage();
  world.input().setScreenSize(1920, 1080);
  // One frame is run between the new size and the check. The tap position is also read only after
  // it, since a centre taken earlier would belong to the portrait layout.
  runTo(frame + 1);
  expectOnScreen(kPause);
  const glm::vec2 tap = world.find(kPause)->getComponent<ScreenRect>()->screenCentre();
  // Finger down and up fall in the same frame, the next one to run, at the button's centre. One
  // more frame is run after it before the pause is checked.
  script(fmt::format("f{0} down 0 {1} {2}\nf{0} up 0 {1} {2}\n", frame + 1, tap.x, tap.y));
  runTo(frame + 2);
  expectPaused();
}

TEST_F(FlowScenario, VictoryCountsUpOnTheEndPanelAndTheMenuStartsFreshFromTheFile) {
  script(fmt::format("f2 click {}\nf360 click Managers/UI/LevelEnd/MenuButton\n", kStart));
  runTo(40);
  // Taken before the return to the menu, to show later that the menu got new managers and not
  // these.
  const Handle<GameManager> firstManager(game());
  // Kills, score and money get three different figures, so a counter showing the wrong one is
  // noticed. The score goes through ScoreUpdate, whose effect on the HUD is expected at once,
  // without a frame in between.
  level().monsterKilled = 4;
  level().ScoreUpdate(120);
  level().totalMoney = 30;
  EXPECT_EQ(text("HUD/Score"), "120");
  // The challenge stage has three objectives, so the third call settles the run. The victory is
  // expected within that call: no frame is run before the checks.
  for (int objective = 0; objective < 3; ++objective) level().ObjectiveDestroyed();
  EXPECT_TRUE(Log::contains("victory"));
  EXPECT_EQ(game().gameState, GameState::LevelClear);
  EXPECT_FALSE(shown("Managers/UI/Controls"));
  waitForEndPanel();
  EXPECT_TRUE(shown("Managers/UI/LevelEnd"));
  EXPECT_EQ(text("Managers/UI/LevelEnd/Heading"), "Victory");

  // A stray bullet after the victory settles nothing and keeps the heading.
  game().LevelFail();
  EXPECT_TRUE(Log::contains("run already settled"));
  EXPECT_EQ(text("Managers/UI/LevelEnd/Heading"), "Victory");

  runTo(300);  // the board grows and its three counters run one after the other
  EXPECT_EQ(text("Managers/UI/LevelEnd/ScoreBoard/Kills"), "Killed 4");
  EXPECT_EQ(text("Managers/UI/LevelEnd/ScoreBoard/Score"), "120");
  EXPECT_EQ(text("Managers/UI/LevelEnd/ScoreBoard/Money"), "30");

  runTo(400);
  EXPECT_EQ(game().gameState, GameState::MainMenu);
  // With the old manager gone, one Managers object left and no singleton complaint in the log, the
  // old set must have left before the new one came in.
  EXPECT_FALSE(firstManager);
  EXPECT_EQ(managerObjects(), 1);
  EXPECT_EQ(game().playerSaveData.money, 30);  // read back from the file: the authored record has none
  EXPECT_TRUE(game().playerSaveData.challengeModeCleared);
  EXPECT_TRUE(shown("Managers/UI/StartMenu"));
  EXPECT_EQ(text("Managers/UI/StartMenu/Money"), "$30");
  EXPECT_TRUE(shown("Managers/MenuBar/CreditsButton"));
  EXPECT_FALSE(shown("Managers/UI/Controls"));
  EXPECT_FALSE(Log::contains("two singleton failure"));
}

// Back from a run, the menu shows the mode just played, for as long as the game runs (the
// save record keeps no selection).
TEST_F(FlowScenario, TheCarouselComesBackOnTheModeJustPlayed) {
  // Each run starts from where the last one left the carousel, and scene is the entry's index plus
  // one. From entry 1, one step left gives 0 and scene 1; six steps right give 6 and scene 7; five
  // steps left give 1 and scene 2.
  const struct {
    std::vector<const char*> arrows;
    int scene;
    const char* name;
  } runs[] = {{{"LeftArrow"}, 1, "Endless skies"},
              {{"RightArrow", "RightArrow", "RightArrow", "RightArrow", "RightArrow", "RightArrow"}, 7, "Gauntlet"},
              {{"LeftArrow", "LeftArrow", "LeftArrow", "LeftArrow", "LeftArrow"}, 2, "Challenge"}};
  const LevelSelectCanvas* carousel = world.findObjectOfType<LevelSelectCanvas>();
  ASSERT_NE(carousel, nullptr);
  EXPECT_EQ(carousel->selectID, 1) << "a new session opens on the challenge stage";
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    std::string steps;
    // The arrows take one frame each, and at ends up as the first frame after them. Starting from
    // frame 0 with one arrow: arrow at 2, start at 3, scene checked at 33, pause at 43, menu
    // button at 45, menu checked at 135.
    std::uint64_t at = frame + 2;
    for (const char* arrow : run.arrows)
      steps += fmt::format("f{} click Managers/UI/StartMenu/LevelSelect/{}\n", at++, arrow);
    steps += fmt::format("f{} click {}\nf{} click {}\nf{} click Managers/UI/PauseMenu/MenuButton\n", at, kStart,
                         at + 40, kPause, at + 42);
    script(steps);
    // Late enough for the stage to be loaded, and ten frames before the pause click.
    runTo(at + 30);
    ASSERT_EQ(world.scenes().activeSceneIndex(), run.scene);
    runTo(at + 42 + 30 + 60);  // through the loading panel, and the carousel's slide
    ASSERT_EQ(game().gameState, GameState::MainMenu);
    // Looked up again on each return: the carousel belongs to the managers, which are replaced on
    // the way to the menu, so the earlier pointer must not be used any more.
    carousel = world.findObjectOfType<LevelSelectCanvas>();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->selectID + 1, run.scene);
    EXPECT_EQ(text("Managers/UI/StartMenu/LevelSelect/StageName"), run.name);
    // The row is moved left by one interval for each entry: entry 0 leaves it at its base
    // position, entry 6 puts it six intervals further left. The tolerance of 1 leaves room for the
    // end of the slide.
    EXPECT_NEAR(carousel->transform().localPosition().x,
                carousel->thisTransform.x - static_cast<float>(carousel->xInterval * carousel->selectID), 1.0f)
        << "its card in view";
  }
}

// A won run whose save fails, left for the menu: the fresh managers there keep the credit
// instead of reading the older file (or the initial progress, with saving off).
class UnsavedFlowScenario : public FlowScenario, public ::testing::WithParamInterface<const char*> {};

// The parameter is the name of a directory put into the data folder when the start scene is
// already up, so it blocks the save at the end of the run and not the first load. The frames are
// those of the victory test: menu button at 360, menu checked at 400.
TEST_P(UnsavedFlowScenario, TheMenuKeepsTheCreditOfARunThatCouldNotBeSaved) {
  std::filesystem::create_directories(dataDir / GetParam());  // in the way of the save
  script(fmt::format("f2 click {}\nf360 click Managers/UI/LevelEnd/MenuButton\n", kStart));
  runTo(40);
  level().totalMoney = 30;
  for (int objective = 0; objective < 3; ++objective) level().ObjectiveDestroyed();
  // The save is tried while the victory is being settled, so its failure is known right after the
  // third objective, before a further frame is run.
  EXPECT_FALSE(game().runSaved());
  runTo(400);
  ASSERT_EQ(game().gameState, GameState::MainMenu);
  EXPECT_EQ(game().playerSaveData.money, 30);
  EXPECT_TRUE(game().playerSaveData.challengeModeCleared);
  EXPECT_EQ(text("Managers/UI/StartMenu/Money"), "$30");
}

// Either name, when taken by a directory, is enough to make the save fail. In the second case the
// save's own name is taken, so the menu finds no readable file there either.
INSTANTIATE_TEST_SUITE_P(SaveBlocked, UnsavedFlowScenario,
                         ::testing::Values("playersavedata.txt.tmp", "playersavedata.txt"));

// The report's panels section follows what the player reads, from the menu through loading
// and play to the end panel.
TEST_F(FlowScenario, ThePanelsSectionSaysWhatThePlayerReads) {
  nlohmann::json panels = report.build(world)["panels"];
  // The whole array is compared, so an additional panel or another order fails the check too.
  EXPECT_EQ(panels["shown"], nlohmann::json::array({"startMenu"}));
  EXPECT_EQ(panels["money"], "$0");
  EXPECT_TRUE(panels["menuNotice"].is_null());
  // Compared with the text on the screen, not with a fixed string: the report has to agree with
  // what is displayed.
  EXPECT_EQ(panels["carousel"]["label"], text("Managers/UI/StartMenu/LevelSelect/StageNumber"));
  EXPECT_EQ(panels["carousel"]["entry"], 1);
  EXPECT_TRUE(panels["end"].is_null());
  EXPECT_TRUE(panels["healthBar"].is_null());

  script(fmt::format("f2 click {}\n", kStart));
  // Two frames after the click, while the loading panel is still up. Only the first shown panel is
  // checked here, so others may follow it in the list.
  runTo(4);
  panels = report.build(world)["panels"];
  EXPECT_EQ(panels["shown"][0], "loading");
  EXPECT_EQ(panels["loading"]["reminder"], text("Managers/UI/Loading/Reminder"));
  const Slider& bar = *world.find("Managers/UI/Loading/ProgressBar")->getComponent<Slider>();
  EXPECT_EQ(panels["loading"]["progress"], bar.value());
  EXPECT_TRUE(panels["carousel"].is_null());

  runTo(40);
  nlohmann::json r = report.build(world);
  EXPECT_EQ(r["panels"]["shown"], nlohmann::json::array({"inGame", "controls"}));
  EXPECT_EQ(r["panels"]["healthBar"]["value"], r["player"]["hp"]);
  EXPECT_EQ(r["panels"]["healthBar"]["max"], r["player"]["max_hp"]);
  const nlohmann::json idleButton{{"shown", true}, {"interactable", false}};
  EXPECT_EQ(r["panels"]["skills"], nlohmann::json::array({idleButton, idleButton, idleButton}));
  EXPECT_EQ(r["player"]["bulletNumber"], 0);
  EXPECT_EQ(r["player"]["snacks"], 0);

  // The figures are set before the defeat, as the end panel counts up to them afterwards; by frame
  // 300 the counters are expected to have finished.
  level().monsterKilled = 2;
  level().ScoreUpdate(50);
  level().totalMoney = 10;
  game().LevelFail();
  runTo(300);
  panels = report.build(world)["panels"];
  EXPECT_EQ(panels["shown"], nlohmann::json::array({"end"}));
  // Compared as a whole, so a missing or additional entry fails as well. The null notice stands
  // for a run that was saved without trouble.
  const nlohmann::json end{
      {"heading", "Defeat"}, {"notice", nullptr}, {"kills", "Killed 2"}, {"score", "50"}, {"money", "10"}};
  EXPECT_EQ(panels["end"], end);
}

// A well-formed save the game cannot use as it stands: the stage starts whole on plane 0.
TEST_F(FlowScenario, ASaveSelectingNoPlaneOfTheCatalogueStartsTheStageOnTheFirstPlane) {
  // The catalogue has three planes, 0 to 2, so -1 and 3 are the nearest selections outside it on
  // either side.
  for (const std::int32_t selected : {-1, 3}) {
    SCOPED_TRACE(selected);
    PlayerSaveData stored = InitialProgress::record();
    stored.planeSaveData->resize(1);  // a file from a smaller catalogue, too
    stored.selectedPlane = selected;
    // The file must be in place before the start scene is loaded below, because the new managers
    // read it as they come up.
    SaveManager::WriteToBinaryFile((dataDir / "playersavedata.txt").string(), stored);
    // The old managers have to be gone before the start scene is loaded, or they would stay and
    // the scene's own copy would be dropped, with the file never read. The frame in between lets
    // the destruction take effect.
    world.destroy(*world.find("Managers"));
    world.runFrame(static_cast<float>(kFrame));
    world.scenes().loadSceneNow(0);
    // Without starting the count again, the second round would already stand at frame 100 and
    // runTo(100) would have nothing to run.
    frame = 0;
    // Only lines logged from here on are searched for errors, so the second round does not see
    // those of the first.
    Log::clearCapture();
    enterChallengeStage();
    runTo(100);
    for (const LogLine& line : Log::captured()) {
      EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    EXPECT_EQ(game().playerSaveData.selectedPlane, 0);
    EXPECT_EQ(game().playerSaveData.planeSaveData->size(), 3u);
    const nlohmann::json r = report.build(world);
    EXPECT_EQ(r["player"]["max_hp"], (*InitialProgress::record().planeSaveData)[0].hp);
    EXPECT_EQ(r["game"]["gameState"], "InGame");
  }
}

// Going home from the credits loads the start scene again, with a Managers object of its own,
// while the present one lives on. The duplicate must go and the present one keep its state, unlike
// the return from a run, which replaces the managers.
TEST_F(FlowScenario, HomeKeepsTheManagersAsTheyAreAndDropsTheNewCopy) {
  script(
      "f2 click Managers/MenuBar/CreditsButton\n"
      "f5 click Managers/UI/Credits/HomeButton\n");
  runTo(2);
  const Handle<GameManager> manager(game());
  game().playerSaveData.money = 77;  // not saved: a fresh manager would start with none

  runTo(6);  // the start scene comes in at the start of the frame after the click
  EXPECT_EQ(world.scenes().activeSceneName(), "StartScene");
  EXPECT_EQ(Log::count("Object duplicated"), 1u);
  EXPECT_EQ(Log::count("two singleton failure"), 3u);  // game manager, interface manager, scene controller
  EXPECT_EQ(managerObjects(), 1);
  EXPECT_EQ(GameManager::_instance, manager);
  EXPECT_EQ(game().gameState, GameState::MainMenu);
  EXPECT_EQ(game().playerSaveData.money, 77);
  EXPECT_TRUE(shown("Managers/UI/StartMenu"));
  EXPECT_TRUE(shown("Managers/UI/Credits"));  // the same interface, as it was
}

// The generator is expected to stop within the call to LevelFail, before another frame is run. The
// score of 55 then has to turn up in the save record as the best of the endless mode.
TEST_F(FlowScenario, DefeatInTheEndlessModeStopsTheGeneratorAndSaysDefeat) {
  script(kChooseEndless);
  runTo(40);
  ASSERT_EQ(world.scenes().activeSceneIndex(), 1);
  EXPECT_TRUE(EndlessModeGeneratorController::instance->creating);
  level().ScoreUpdate(55);
  game().LevelFail();
  EXPECT_FALSE(EndlessModeGeneratorController::instance->creating);
  EXPECT_EQ(game().gameState, GameState::LevelFail);
  waitForEndPanel();
  EXPECT_EQ(text("Managers/UI/LevelEnd/Heading"), "Defeat");
  EXPECT_EQ(game().playerSaveData.highestScoreInEndlessMode, 55);
  EXPECT_EQ(report.build(world)["game"]["gameState"], "LevelFail");
}

// Needs no fixture: it installs the game into a world of its own and loads the demo scene directly
// by its name. The two sections must be present and null, not absent, since they are read from a
// constant JSON object.
TEST(FlowReport, HasNoGameWhenTheDemoRunsAlone) {
  World world;
  StateReport report;
  Game::install(world, report);
  world.scenes().loadSceneNow(world.scenes().buildIndexOf(DemoScene::kName));
  world.runFrame(static_cast<float>(GameScenario::kFrame));
  const nlohmann::json r = report.build(world);
  EXPECT_TRUE(r["game"].is_null());
  EXPECT_TRUE(r["run"].is_null());
}

TEST(FlowProgram, TheEndlessEntryReachesPlayInTheRealProgram) {
  const auto folder = freshFolder();
  ProgramRun::write(folder / "script.txt", kChooseEndless);
  // The file names in the arguments are relative to the test's own folder, so the script, the save
  // data and the report all stay in it.
  const ProgramRun run =
      ProgramRun::start(folder, "--headless --frames 60 --input script.txt --data-dir . --report report.json");
  // Checked first, with the program's error output as message: after a failed start there may be
  // no report to parse.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto r = nlohmann::json::parse(ProgramRun::read(folder / "report.json"));
  EXPECT_EQ(r["engine"]["sceneName"], "EndlessMode");
  EXPECT_EQ(r["game"]["gameState"], "InGame");
  EXPECT_EQ(r["game"]["nextSceneIndex"], 1);
  EXPECT_EQ(r["game"]["save"]["money"], 0);
  EXPECT_EQ(r["game"]["save"]["planeSaveData"][0]["bought"], true);
  EXPECT_EQ(r["run"]["sceneNumber"], 1);
  EXPECT_EQ(r["run"]["objectivesAmount"], 0);
}

// Runs the program in a mount namespace of its own, where `mountData` can make the data folder
// read-only or full even for root. Where user namespaces are not allowed the test is skipped.
ProgramRun runWithDataFolder(const std::filesystem::path& folder, const std::string& mountData,
                             const std::string& arguments) {
  // The mount commands refer to the folder by the relative name data, and it has to exist before
  // something can be mounted on it.
  std::filesystem::create_directories(folder / "data");
  // The program and its arguments follow the shell text as $0 and $@. The && keeps the program
  // from starting when the mount failed, and exec puts it in the shell's place, so the exit code
  // is its own. The mount text stands inside single quotes and so must not contain any itself.
  return ProgramRun::start(folder, arguments, "unshare -Urm sh -c '" + mountData + " && exec \"$0\" \"$@\"'");
}

// Tries the same unshare options with a command that does nothing. A missing unshare tool gives a
// non-zero result as well, so the test is skipped there too.
bool privateMountsAllowed() { return std::system("unshare -Urm true >/dev/null 2>&1") == 0; }

TEST(FlowProgram, ARunWithAReadOnlyOrFullDataFolderStillReachesTheEndPanel) {
  if (!privateMountsAllowed()) GTEST_SKIP() << "no user namespaces here to make a read-only or a full folder";
  // The reason is the system's own message, expected in the error output. A folder is made
  // read-only by binding it onto itself and remounting that bind. A full one is a 16k tmpfs filled
  // until writing fails; the closing true hides that expected failure, so the program is still
  // started.
  const struct {
    const char* what;
    const char* mountData;
    const char* reason;
  } cases[] = {
      {"read-only", "mount --bind data data && mount -o remount,ro,bind data", "Read-only file system"},
      {"full", "mount -t tmpfs -o size=16k tmpfs data && { cat /dev/zero > data/filler 2>/dev/null; true; }",
       "No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folder = freshFolder() / c.what;
    std::filesystem::create_directories(folder);
    // The script and the report lie beside the data folder, not in it, so the report can be
    // written although the data folder takes nothing.
    ProgramRun::write(folder / "script.txt", kChooseEndless);
    // Standing still in the endless mode, the plane falls well within a minute.
    const ProgramRun run = runWithDataFolder(
        folder, c.mountData, "--headless --seconds 60 --input script.txt --data-dir data --report report.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto r = nlohmann::json::parse(ProgramRun::read(folder / "report.json"));
    EXPECT_EQ(r["game"]["gameState"], "LevelFail");
    EXPECT_EQ(r["panels"]["shown"], nlohmann::json::array({"end"}));
    EXPECT_EQ(r["panels"]["end"]["heading"], "Defeat");
    EXPECT_EQ(r["panels"]["end"]["notice"], "Progress could not be saved");
    // How far the run gets is not fixed in advance, so the panel's text is compared with the total
    // the report gives for the same run.
    EXPECT_EQ(r["panels"]["end"]["score"], std::to_string(r["run"]["totalScore"].get<int>()));
    EXPECT_EQ(r["game"]["save"]["money"], r["run"]["totalMoney"]);  // credited in memory
    EXPECT_EQ(r["game"]["save"]["highestScoreInEndlessMode"], r["run"]["totalScore"]);
    std::size_t errors = 0;
    // Counts the error lines by searching on from one character after the last find. Exactly one
    // is expected: the failed save is reported, and reported once.
    for (std::size_t at = run.err.find("[error]"); at != std::string::npos; at = run.err.find("[error]", at + 1)) {
      ++errors;
    }
    EXPECT_EQ(errors, 1u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
}

// A link in place of the save is never written through: the run ends as after any failed
// save, its credit kept in memory, and the link and what it leads to stay as they were.
TEST(FlowProgram, ALinkAtTheSaveIsLeftAndTheEndPanelSaysProgressIsNotSaved) {
  // The first link leads to an existing save, the second to a name where nothing is yet, so both
  // overwriting and creating a file through the link would be noticed.
  const struct {
    const char* what;
    bool leadsToASave;
  } cases[] = {{"to a save elsewhere", true}, {"to nowhere", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folder = freshFolder() / (c.leadsToASave ? "outward" : "dangling");
    std::filesystem::create_directories(folder / "data");
    // Made in both cases: with the folder there, a write through the dangling link could succeed
    // and would leave a file behind, which the check for existence below would find.
    std::filesystem::create_directories(folder / "elsewhere");
    const std::filesystem::path elsewhere = folder / "elsewhere" / "playersavedata.txt";
    if (c.leadsToASave) SaveManager::WriteToBinaryFile(elsewhere.string(), PlayerSaveData{});
    const std::string before = ProgramRun::read(elsewhere);
    std::filesystem::create_symlink(elsewhere, folder / "data" / "playersavedata.txt");
    ProgramRun::write(folder / "script.txt", kChooseEndless);
    const ProgramRun run =
        ProgramRun::start(folder, "--headless --seconds 60 --input script.txt --data-dir data --report report.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto r = nlohmann::json::parse(ProgramRun::read(folder / "report.json"));
    EXPECT_EQ(r["panels"]["end"]["notice"], "Progress could not be saved");
    EXPECT_EQ(r["game"]["save"]["money"], r["run"]["totalMoney"]);  // credited in memory
    // The link must still be a link with the same target; a save that replaced it by a regular
    // file would fail here.
    EXPECT_EQ(std::filesystem::read_symlink(folder / "data" / "playersavedata.txt"), elsewhere);
    EXPECT_EQ(std::filesystem::exists(elsewhere), c.leadsToASave);
    EXPECT_EQ(ProgramRun::read(elsewhere), before);
    EXPECT_NE(run.err.find("(a symbolic link): not a regular file"), std::string::npos) << run.err;
  }
}

// A save file the system will not read: the start menu says so and the file stays.
TEST(FlowProgram, AnUnreadableSaveFileIsLeftAndTheMenuSaysProgressIsNotKept) {
  const auto folder = freshFolder();
  // A directory under the save's name cannot be read as a file by any user, root included, which
  // taking away permissions would not ensure.
  std::filesystem::create_directories(folder / "playersavedata.txt");
  const ProgramRun run = ProgramRun::start(folder, "--headless --frames 5 --data-dir . --report report.json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto r = nlohmann::json::parse(ProgramRun::read(folder / "report.json"));
  EXPECT_EQ(r["panels"]["menuNotice"], "Progress will not be saved this session");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "playersavedata.txt"));
  // A file that cannot be read is not treated as a damaged one: nothing may be set aside under the
  // .corrupt name.
  EXPECT_FALSE(std::filesystem::exists(folder / "playersavedata.txt.corrupt"));
  EXPECT_NE(run.err.find("saving is off for this session"), std::string::npos) << run.err;
}

}  // namespace
