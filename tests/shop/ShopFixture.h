#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FrameStepper.h"
#include "FreshFolder.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/widgets/Text.h"
#include "save/SaveManager.h"

// A start scene's managers as the shop and its panels use them: the game manager with its save
// record and a data folder of its own, and the interface manager with the panels they hide and
// the start menu's money text. Objects are made in SetUp of the derived fixture, then `begin`
// runs the first frame.
class ShopFixture : public ::testing::Test, public FrameStepper {
 protected:
  ShopFixture() : FrameStepper(world) {}

  void SetUp() override {
    Log::clearCapture();
    dataDir = freshFolder();
    world.dataFolder().setPath(dataDir.string());
    managers = &world.createObject("Managers");
    ui = &managers->addComponent<UIManager>();
    ui->creditMenu = world.createObject("Credits", &managers->transform());
    ui->lvlSelectUI = world.createObject("LevelSelect", &managers->transform());
    ui->moneyText = world.createObject("Money", &managers->transform()).addComponent<Text>();
    game = &managers->addComponent<GameManager>();
    game->uiManager = *ui;
  }

  PlayerSaveData& record() { return game->playerSaveData; }
  std::string savePath() const { return game->SaveFilePath(); }
  bool saved() const { return std::filesystem::exists(savePath()); }
  PlayerSaveData savedRecord() const { return SaveManager::ReadFromBinaryFile<PlayerSaveData>(savePath()); }

  std::filesystem::path dataDir;
  World world;
  SceneObject* managers = nullptr;
  UIManager* ui = nullptr;
  GameManager* game = nullptr;
};
