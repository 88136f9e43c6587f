/*
 * Brings a stage file into the running game. load and poll both parse the file and put the result
 * in a StageSlot; a parse that throws does so before put, so the slot keeps what it held. After a
 * good save poll also seeds the world, asks for the challenge scene and lets flyInto step frames
 * through the caller's runFrame.
 */
#include "app/StageReload.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "content/panels/StageProblems.h"
#include "content/stage/StageError.h"
#include "content/stage/StageFile.h"
#include "content/stage/StageSlot.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "shared/SceneBuild.h"

namespace {
// A scene load takes a fraction of a second: past this, the stage never came into play.
constexpr double kLongestEntry = 10.0;

bool inPlay(World& world) {
  const GameManager* game = GameManager::_instance.get();
  return world.scenes().activeSceneIndex() != SceneBuild::kStartScene && game && game->gameState == GameState::InGame;
}
}  // namespace

bool StageReload::load(const std::string& file, StageSlot& slot, std::ostream& err) {
  try {
    slot.put(StageFile::read(file));
    return true;
  } catch (const StageError& e) {
    for (const std::string& problem : e.problems()) err << problem << '\n';
    return false;
  }
}

void StageReload::flyInto(World& world, double seconds, const FrameRunner& runFrame) {
  // An offset of zero returns at once, without waiting for the scene.
  if (seconds <= 0.0) return;
  double waited = 0.0;
  // The wait is measured in frame time, not by the clock: the limit of 10 comes to about 600
  // frames. These frames do not count towards `seconds`.
  while (!inPlay(world) && waited < kLongestEntry && !world.quitRequested()) {
    runFrame(kFlightFrame);
    waited += kFlightFrame;
  }
  // Counted in frames, as --seconds counts a headless run: a pause on the way cannot hold it.
  const auto frames = static_cast<std::uint64_t>(std::ceil(seconds / kFlightFrame - 1e-9));
  // A part of a frame counts as a whole one: 1 second flies 60 frames, 1.01 seconds fly 61.
  for (std::uint64_t frame = 0; frame < frames && !world.quitRequested(); ++frame) runFrame(kFlightFrame);
}

StageReload::StageReload(std::string file, std::shared_ptr<StageSlot> slot, std::uint64_t seed, double fromSeconds)
    : file_(std::move(file)), slot_(std::move(slot)), seed_(seed), fromSeconds_(fromSeconds), watcher_(file_) {}

void StageReload::poll(World& world, const FrameRunner& runFrame) {
  // Asking also empties the queue of saves, so several between two calls cause one reload.
  if (!watcher_.saved()) return;
  try {
    slot_->put(StageFile::read(file_));
  } catch (const StageError& e) {
    for (const std::string& problem : e.problems()) Log::error(problem);
    StageProblems::show(world, e.problems());
    return;
  }
  Log::info(fmt::format("{}: reloaded; the run starts again", file_));
  StageProblems::clear(world);
  // Seeding comes before the scene change and the flight, so the frames flown start from the same
  // seed on every reload.
  world.seed(seed_);
  SceneController::_instance.required("the scene controller").SceneChange(SceneBuild::kChallengeStage);
  flyInto(world, fromSeconds_, runFrame);
}
