#pragma once

#include <string>

#include "flow/GameState.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "save/PlayerSaveData.h"

class LevelManager;
class SceneController;
class UIManager;

// The spine of play: holds the game state and the save record, reads the save file at first
// activation, writes it whenever progress changes, and settles the outcome of a run.
// Lives on the start scene's persistent object and survives scene loads.
class GameManager : public Behaviour {
 public:
  static Handle<GameManager> _instance;

  Handle<UIManager> uiManager;
  Handle<SceneController> sceneController;
  Handle<SceneObject> controller;  // root of the on-screen controls
  GameState gameState = GameState::MainMenu;
  PlayerSaveData playerSaveData;
  // Off for runs that only show play (a replay, the attract mode): their outcome is settled and
  // shown as usual, but the record gains nothing from them and the save file is not written.
  bool creditsRuns = true;

  // Replaces the record with the save file's, if there is a file. A file that cannot be read
  // is kept aside (never overwritten) and the authored record stays in use.
  void LoadData();
  // Writes the record atomically; a failure propagates, leaving the previous file intact.
  void SaveData();
  void LevelClear();
  void LevelFail();

  // The persistent data folder followed by "/playersavedata.txt".
  std::string SaveFilePath() const;

 protected:
  void awake() override;
  void start() override;

 private:
  // The level manager of a run not yet settled, now marked settled; null (and a log line) if
  // this run already has its outcome.
  LevelManager* runToSettle();
  void endRun(GameState outcome);

  // Set when an unreadable file could not be moved aside: saving would destroy it.
  bool savingBlocked_ = false;
};
