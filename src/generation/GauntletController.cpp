/*
 * Drives a pattern spawner from round to round and settles the result once the run fails. Each
 * frame it polls the game state, the spawner's table and its living monsters; nothing calls back.
 * After settling, the same update only keeps the result line in step with the end panel. The
 * spawner's ranges are changed in place, so they carry the difficulty reached so far.
 */
#include "generation/GauntletController.h"

#include <exception>
#include <functional>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "flow/GameManager.h"
#include "flow/GauntletBestLine.h"
#include "flow/LevelManager.h"
#include "generation/MonsterSpawnerVostrel.h"
#include "platform/core/World.h"
#include "platform/core/WrappingInt.h"
#include "platform/services/Log.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Text.h"
#include "save/GauntletBest.h"
#include "save/DataFile.h"

void GauntletController::start() {
  MonsterSpawnerVostrel& patterns = spawner.required("the gauntlet's spawner");
  // These times need no shift, unlike later rounds: the spawner has been off, so its timer has not
  // advanced.
  patterns.GenerateRandomPatterns();
  patterns.setEnabled(true);  // its first activation records this first round
  showRound();
}

void GauntletController::update() {
  if (settled_) {
    if (SceneObject* line = resultText ? &resultText->sceneObject() : nullptr) {
      // Without an end panel the line is simply shown.
      line->setActive(!endPanel || endPanel->activeInHierarchy());
    }
    return;
  }
  const GameManager* game = GameManager::_instance.get();
  // Tested before the round's end, so losing the plane in the frame that clears a round settles
  // the run instead of starting another round.
  if (game && game->gameState == GameState::LevelFail) {
    settle();
    return;
  }
  const MonsterSpawnerVostrel& patterns = spawner.required("the gauntlet's spawner");
  // Both tests are needed: patterns may still be waiting while no monster is alive, and the last
  // monsters outlive the last pattern.
  if (patterns.allUsed() && patterns.monstersInPlay() == 0) nextRound();
}

void GauntletController::nextRound() {
  MonsterSpawnerVostrel& patterns = spawner.required("the gauntlet's spawner");
  RandomSetting& ranges = patterns.randomsSetting;
  // Growth compounds because the ranges keep their new values: a bound of 100 with growth 0.1 goes
  // to 110, then 121.
  ranges.hp.Multiply(growth.hp);
  ranges.score.Multiply(growth.score);
  ranges.collideDamage.Multiply(growth.collideDamage);
  ranges.time.Multiply(growth.time);
  ranges.amount = WrappingAdd(ranges.amount, growth.amount);
  patterns.GenerateRandomPatterns();
  // The spawner's timer runs on: the new table starts from where it is now.
  const float from = patterns.elapsed() + growth.pause;
  // With the timer at 42 s and a pause of 3 s, pattern 0, always drawn at time 0, comes at 45 s,
  // and one drawn at 2 s comes at 47 s.
  for (MonsterPattern& pattern : patterns.monsterPatterns) pattern.time += from;
  ++round_;
  Log::info(fmt::format("gauntlet round {}", round_));
  showRound();
}

void GauntletController::showRound() {
  if (Text* text = roundText.get()) text->follow(TextTable::formatted(TextId::Round, round_));
  if (bannerText) {
    // Otherwise the earlier banner's pending switch-off would cut the new one short.
    if (banner_ != 0) stopRoutine(banner_);
    banner_ = startRoutine(banner());
  }
}

Routine GauntletController::banner() {
  Text& text = bannerText.required("the gauntlet's round banner");
  text.follow(TextTable::formatted(TextId::Round, round_));
  text.sceneObject().setActive(true);
  co_await WaitForSeconds{bannerSeconds};
  text.sceneObject().setActive(false);
}

void GauntletController::settle() {
  settled_ = true;
  const LevelManager* level = LevelManager::_instance.get();
  const std::int32_t score = level ? level->totalScore : 0;
  const std::string path = GauntletBest::pathIn(world().dataFolder().path());
  const GameManager* game = GameManager::_instance.get();
  // With no game manager the run counts as credited.
  const bool credited = !game || game->creditsRuns;  // a replayed run changes no best, nor its file
  GauntletBest best;
  bool writable = true;
  try {
    best = GauntletBest::read(path);
  } catch (const std::system_error& unreadable) {
    // Never replace a best we could not read.
    writable = false;
    Log::error(fmt::format("the gauntlet's best could not be read ({}); it is left as it is", unreadable.what()));
  } catch (const std::exception& corrupt) {
    if (!credited) {
      writable = false;
      Log::info(
          fmt::format("the gauntlet's best in {} is not readable ({}); a replay leaves it", path, corrupt.what()));
    } else {
      // Once the corrupt file is moved aside, `best` is still its default and a new best may be
      // written. If the move fails, writing is barred so the file survives.
      try {
        const std::string aside = DataFile::keepAside(path);
        Log::error(
            fmt::format("the gauntlet's best in {} is not readable ({}); kept it as {}", path, corrupt.what(), aside));
      } catch (const std::exception& moveFailure) {
        writable = false;
        Log::error(fmt::format("the gauntlet's best in {} is not readable ({}) nor could it be moved aside ({})", path,
                               corrupt.what(), moveFailure.what()));
      }
    }
  }
  // Built before `best` is overwritten, so it holds the earlier best, and stays the message if the
  // write below fails.
  std::function<std::string()> result = [round = round_, best = GauntletBestLine::of(best)] {
    return TextTable::format(TextId::RoundReached, round, best());
  };
  // An equal score does not replace the best.
  if (credited && writable && score > best.score) {
    best = {round_, score};
    try {
      best.write(path);
      result = TextTable::formatted(TextId::RoundReachedNewBest, round_, score);
    } catch (const std::exception& failure) {
      Log::error(fmt::format("the gauntlet's best could not be written: {}", failure.what()));
    }
  }
  Log::info(fmt::format("gauntlet over in round {} with {}", round_, score));
  // The run can end while a round's banner is still up.
  if (Text* banner = bannerText.get()) banner->sceneObject().setActive(false);
  if (Text* text = resultText.get()) text->follow(result);
}
