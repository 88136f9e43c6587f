/*
 * Shows the player's progress on one carousel card and locks or opens the card's entry to match.
 */
#include "shop/StageCardText.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Text.h"
#include "save/StageProgress.h"
#include "shared/SceneBuild.h"
#include "shop/LevelSelectCanvas.h"

void StageCardText::start() {
  Text* text = getComponent<Text>();
  if (!text) throw std::logic_error("a stage's progress needs a text to be shown on");
  StageProgress progress;
  try {
    // A failed read is only logged: progress then stays as default-constructed, and the card still
    // gets a text and a lock state.
    progress = StageProgress::read(StageProgress::pathIn(world().dataFolder().path()));
  } catch (const std::exception& failure) {
    Log::error(fmt::format("the stages' progress cannot be shown: {}", failure.what()));
  }
  const GameManager* game = GameManager::_instance.get();
  // The stage before decides whether this one is open: build index 4 looks at the result of 3.
  const int before = buildIndex - 1;
  // The challenge stage's victory is the save record's.
  const bool open = before == SceneBuild::kChallengeStage ? game && game->playerSaveData.challengeModeCleared
                                                          : progress.of(GameManager::stageMode(world(), before)).won;
  const StageProgress::Stage own = progress.of(GameManager::stageMode(world(), buildIndex));
  // Locked is tested first, so a stage already won still shows as locked if the one before it does
  // not count as won.
  if (!open) {
    text->follow(TextTable::source(TextId::StageLocked));
  } else if (own.won) {
    text->follow(TextTable::formatted(TextId::StageWon, own.best));
  } else {
    text->follow(TextTable::formatted(TextId::StageBest, own.best));
  }
  carousel.required("the stage carousel").lock(entry, !open);
}
