/*
 * Carries a run from its outcome to its end panel, and the record between memory and the save
 * file. LevelClear and LevelFail both pass runToSettle, credit the record, save it and hand over
 * to endRun, which sets the state and starts the panel routine. SaveData throws on failure;
 * saveRun turns that into a log line and a cleared runSaved_. LoadData catches its own read
 * failures and goes on with the record already held. While savingOff_ is set, SaveData refuses to
 * write, so a run still ends but stays unsaved.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "flow/GeneratorSwitch.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "flow/UnsavedProgress.h"
#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/services/Log.h"
#include "save/SaveManager.h"
#include "save/SaveRecordCheck.h"
#include "save/StageProgress.h"
#include "shared/SceneBuild.h"
#include "shared/SingletonRegistration.h"

Handle<GameManager> GameManager::_instance;

namespace {

void keepBest(std::int32_t score, std::int32_t& best) {
  if (score > best) best = score;  // an equal score changes nothing
}
}  // namespace

void GameManager::awake() { RegisterSingleton(_instance, *this); }  // a refused newcomer stays, unregistered

void GameManager::start() {
  if (!creditsRuns) return;  // a replay's manager is given the recorded record instead
  // A record carried over from the previous manager wins over the file, so LoadData is skipped.
  // The saving switch comes with it: a session that must not write the file stays that way after a
  // return to the menu.
  if (UnsavedProgress* carried = world().findObjectOfType<UnsavedProgress>()) {
    playerSaveData = carried->record;
    savingOff_ = carried->savingOff;
    runSaved_ = false;
    world().destroy(carried->sceneObject());
    return;
  }
  LoadData();
}

std::string GameManager::SaveFilePath() const { return world().dataFolder().path() + "/" + kSaveFileName; }

void GameManager::LoadData() {
  const std::string path = SaveFilePath();
  // With an error code, a missing file is no error: exists is false and the authored record stays
  // in use with saving on.
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (error) {
    switchSavingOff(fmt::format("save file {} could not be looked at ({})", path, error.message()));
    return;
  }
  if (!exists) return;
  // std::system_error derives from std::exception, so its handler must come first; otherwise a
  // file the system refused would be moved aside as if its bytes were bad.
  try {
    // Read into a local, so a throw here or in the fitting leaves playerSaveData untouched; the
    // fitting also needs the authored record as its second argument.
    PlayerSaveData stored = SaveManager::ReadFromBinaryFile<PlayerSaveData>(path);
    for (const std::string& change : SaveRecordCheck::fitToCatalogue(stored, playerSaveData, "save file"))
      Log::info(change);
    playerSaveData = std::move(stored);
  } catch (const std::system_error& readFailure) {
    // The bytes may be fine: never write over a file only the system would not give us.
    switchSavingOff(fmt::format("save file {} could not be read ({}); it is left as it is", path, readFailure.what()));
  } catch (const std::exception& parseFailure) {
    // Never let the next save overwrite progress we could not parse: move the file aside.
    try {
      // Once the file is moved, its path is free and saving stays on. If the move fails, the file
      // still sits where the next save would write, so saving goes off instead.
      const std::string aside = SaveManager::KeepAside(path);
      Log::error(fmt::format("save file {} could not be read ({}); kept it as {} and went on with the initial progress",
                             path, parseFailure.what(), aside));
    } catch (const std::exception& moveFailure) {
      switchSavingOff(fmt::format("save file {} could not be read ({}) nor moved aside ({})", path, parseFailure.what(),
                                  moveFailure.what()));
    }
  }
}

void GameManager::switchSavingOff(const std::string& why) {
  savingOff_ = true;
  Log::error(fmt::format("{}; went on with the initial progress, and saving is off for this session", why));
}

void GameManager::SaveData() {
  // Throws rather than returns, so that callers notice: saveRun marks the run unsaved, and the
  // options screen's reset rolls back.
  if (savingOff_) throw std::runtime_error("saving is off for this session: the save file could not be read");
  SaveManager::WriteToBinaryFile(SaveFilePath(), playerSaveData);
}

LevelManager* GameManager::runToSettle() {
  LevelManager& level = LevelManager::_instance.required("the level manager");
  if (level.settleRun()) {
    runSaved_ = true;  // until this run's save says otherwise; a run that credits nothing has nothing to lose
    return &level;
  }
  Log::info("run already settled");  // e.g. the plane hit by a stray bullet after victory
  return nullptr;
}

void GameManager::LevelClear() {
  LevelManager* run = runToSettle();
  if (!run) return;
  if (creditsRuns) {
    const LevelManager& level = *run;
    // The record's challenge fields are the challenge stage's alone; the campaign's other stages
    // keep theirs in a file of their own.
    if (world().scenes().activeSceneIndex() == SceneBuild::kChallengeStage) {
      playerSaveData.challengeModeCleared = true;
      keepBest(level.totalScore, playerSaveData.highestScoreInChallengeMode);
    }
    settleStage(level.totalScore, true);
    playerSaveData.money = WrappingAdd(playerSaveData.money, level.totalMoney);
    saveRun();
  }
  endRun(GameState::LevelClear);
}

void GameManager::LevelFail() {
  LevelManager* run = runToSettle();
  if (!run) return;
  const LevelManager& level = *run;
  const int scene = world().scenes().activeSceneIndex();
  if (scene == SceneBuild::kEndlessMode) {
    // Outside the creditsRuns check, since the generator has to stop for a run that is only shown,
    // too.
    GeneratorSwitch::endless.required("the endless generator").creating = false;
  }
  if (creditsRuns) {
    if (scene == SceneBuild::kEndlessMode) keepBest(level.totalScore, playerSaveData.highestScoreInEndlessMode);
    if (scene == SceneBuild::kChallengeStage) keepBest(level.totalScore, playerSaveData.highestScoreInChallengeMode);
    settleStage(level.totalScore, false);
    playerSaveData.money = WrappingAdd(playerSaveData.money, level.totalMoney);
    saveRun();
  }
  endRun(GameState::LevelFail);
}

std::string GameManager::stageMode(World& world, int buildIndex) {
  std::string mode = world.scenes().sceneName(buildIndex);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(mode.begin(), mode.end(), mode.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return mode;
}

void GameManager::settleStage(std::int32_t score, bool won) {
  const int scene = world().scenes().activeSceneIndex();
  if (!SceneBuild::isCampaignStage(scene) || scene == SceneBuild::kChallengeStage) return;
  const std::string path = StageProgress::pathIn(world().dataFolder().path());
  try {
    StageProgress progress = StageProgress::read(path);
    progress.settle(stageMode(world(), scene), score, won);
    progress.write(path);
  } catch (const std::exception& failure) {
    // Never replace progress we could not read: the run's money is saved all the same.
    Log::error(fmt::format("the stage's progress in {} is left as it was: {}", path, failure.what()));
  }
}

void GameManager::saveRun() {
  try {
    SaveData();
  } catch (const std::exception& failure) {
    // Takes back the true set by runToSettle. The exception ends here so that endRun still
    // follows.
    runSaved_ = false;
    Log::error(fmt::format("the run's progress could not be saved: {}", failure.what()));
  }
}

void GameManager::endRun(GameState outcome) {
  controller.required("the on-screen controls").setActive(false);
  gameState = outcome;
  // The handle is copied now, so the routine later checks this run's level manager, not one
  // registered by a scene loaded during the wait.
  startRoutine(openEndPanel(LevelManager::_instance));
}

void GameManager::holdEndPanelFor(float seconds) {
  // The later end wins, so a short hold never cuts a longer one: 5 s asked at time 100 holds until
  // 105, and 2 s asked at 101 leaves it at 105.
  endPanelHeldUntil_ = std::max(endPanelHeldUntil_, world().time().gameTime() + static_cast<double>(seconds));
}

Routine GameManager::openEndPanel(Handle<LevelManager> run) {
  co_await WaitForSeconds{kEndPanelDelay};
  // Read after the delay and at each check, so a hold placed after the run ended still counts. A
  // run ending at 101 with a hold until 105 passes the delay at 102 and opens its panel at about
  // 105.
  co_await WaitUntil{[this] { return world().time().gameTime() >= endPanelHeldUntil_; }};
  if (!run) co_return;  // the run's scene is gone: its panel with it
  UIManager::_instance.required("the interface manager").LevelEndUI();
  onEndPanel.invoke(gameState);
}
