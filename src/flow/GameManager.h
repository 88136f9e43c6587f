#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Listeners.h"
#include "save/PlayerSaveData.h"
#include "shared/GameState.h"

class LevelManager;
class World;
class SceneController;
class UIManager;

// The spine of play: holds the game state and the save record, reads the save file at first
// activation, writes it whenever progress changes, and settles the outcome of a run.
// Lives on the start scene's persistent object and survives scene loads.
class GameManager : public Behaviour {
 public:
  // Seconds of game time between the end of a run and its end panel: the player sees what
  // ended it (the plane's or the boss's explosion) before the panel covers the play area.
  static constexpr float kEndPanelDelay = 1.0f;

  static Handle<GameManager> _instance;

  Handle<UIManager> uiManager;
  Handle<SceneController> sceneController;
  Handle<SceneObject> controller;  // root of the on-screen controls
  GameState gameState = GameState::MainMenu;
  PlayerSaveData playerSaveData;
  // Off for runs that only show play (a replay, the attract mode): their outcome is settled and
  // shown as usual, but the record gains nothing from them and the save file is not written
  // (nor read, by a manager that starts with it off).
  bool creditsRuns = true;
  // Told the outcome as the end panel opens (its jingle).
  Listeners<GameState> onEndPanel;

  // Replaces the record with the save file's, if there is a file. The authored record stays
  // in use when the file cannot be taken: one whose bytes do not parse is kept aside (never
  // overwritten); one the system cannot read (permissions, I/O, no regular file) is left in place and saving
  // is switched off for the session, so that good progress is never written over. A record
  // read is first fitted to the catalogue (see SaveRecordCheck), with a log line per change.
  void LoadData();
  // Writes the record atomically; a failure, or saving switched off, throws and leaves the
  // previous file intact.
  void SaveData();
  // Settle a run. A save that fails does not stop the run from ending: the credit stays in
  // the record for the next save, and the end panel says progress was not saved.
  void LevelClear();
  void LevelFail();
  // Keeps the end panel back for `seconds` of game time from now (the boss's death playing
  // out): it opens kEndPanelDelay after the run ends or once they are over, whichever comes
  // later. Only the panel waits; the run is settled and saved when it ends.
  void holdEndPanelFor(float seconds);

  static constexpr const char* kSaveFileName = "playersavedata.txt";
  // The persistent data folder followed by "/" and kSaveFileName.
  std::string SaveFilePath() const;
  // Saving is off for this session (the save file could not be read).
  bool savingOff() const { return savingOff_; }
  // The last run's progress reached the file.
  bool runSaved() const { return runSaved_; }
  // A stage's mode name, as its progress and its replays are filed: its scene's name in lower case.
  static std::string stageMode(World& world, int buildIndex);

 protected:
  void awake() override;
  void start() override;

 private:
  // The level manager of a run not yet settled, now marked settled; null (and a log line) if
  // this run already has its outcome.
  LevelManager* runToSettle();
  void saveRun();
  // A later stage of the campaign keeps its best and its victory in its progress file.
  void settleStage(std::int32_t score, bool won);
  void endRun(GameState outcome);
  void switchSavingOff(const std::string& why);
  Routine openEndPanel(Handle<LevelManager> run);

  bool savingOff_ = false;
  bool runSaved_ = true;
  double endPanelHeldUntil_ = 0.0;  // game time
};
