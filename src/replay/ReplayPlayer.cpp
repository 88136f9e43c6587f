#include "replay/ReplayPlayer.h"

#include <exception>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "flow/PauseRequest.h"
#include "flow/SceneController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/widgets/PointerDispatcher.h"
#include "replay/ReplayError.h"
#include "save/SaveRecordCheck.h"

namespace {
constexpr int kStartScene = 0;
constexpr float kSettlingFrame = 1.0f / 60.0f;
}  // namespace

void ReplayPlayer::begin(World& world) {
  if (replay_.sceneIndex <= kStartScene || replay_.sceneIndex >= world.scenes().sceneCount()) {
    throw ReplayError(fmt::format("it enters build index {}, which is no play scene of this game", replay_.sceneIndex));
  }
  world.input().setScreenSize(replay_.screenSize.x, replay_.screenSize.y);
  world.scenes().loadSceneNow(kStartScene);
  GameManager& game = GameManager::_instance.required("the game manager");
  game.creditsRuns = false;
  // The record stands in for the save file, and is fitted to the game as a save file's is: a
  // recorded one was, so only a record made by hand changes (levels no play reaches would
  // overflow the shop's lookups).
  PlayerSaveData record = replay_.startingRecord;
  for (const std::string& change :
       SaveRecordCheck::fitToCatalogue(record, game.playerSaveData, "replay's starting record")) {
    Log::info(change);
  }
  game.playerSaveData = std::move(record);
  // One frame for the start scene's first calls, as the managers of a run entered from the
  // menus had had theirs; the clock is set afterwards, so this frame leaves no trace in it.
  // A run entered as the game opened (frame 0) came before those calls, and so does its replay.
  if (replay_.clock.frameCount > 0) world.runFrame(kSettlingFrame);
  world.time().restore(replay_.clock);
  JoyStick::xmag = replay_.stickAxes.x;
  JoyStick::zmag = replay_.stickAxes.y;
  SceneController::_instance.required("the scene controller").SceneChange(replay_.sceneIndex);
  world.seed(replay_.seed);
}

float ReplayPlayer::feedNextFrame(World& world) {
  const ReplayFrame frame = decoder_.next();
  ++next_;
  if (frame.stickAxes) {
    JoyStick::xmag = frame.stickAxes->x;
    JoyStick::zmag = frame.stickAxes->y;
  }
  if (frame.pauseToggled) PauseRequest::toggle();
  for (const InputEvent& event : frame.events) {
    if (event.kind == InputEvent::Kind::Click) {
      try {
        world.pointers().clickPath(event.text);
      } catch (const std::exception& e) {
        ++clicksFailed_;
        Log::error(fmt::format("replay frame {}: click failed: {}", next_, e.what()));
      }
    } else {
      world.input().feed(event);
    }
  }
  return frame.seconds;
}
