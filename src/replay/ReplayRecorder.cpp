#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "replay/GameVersion.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLibrary.h"

namespace {
constexpr int kStartScene = 0;
constexpr int kEndlessScene = 1;
constexpr int kChallengeScene = 2;

std::string bestNameOf(int buildIndex) {
  if (buildIndex == kEndlessScene) return ReplayLibrary::kBestEndless;
  if (buildIndex == kChallengeScene) return ReplayLibrary::kBestChallenge;
  return "";
}
}  // namespace

ReplayRecorder::ReplayRecorder(World& world) : world_(world), self_(std::make_shared<ReplayRecorder*>(this)) {
  world_.input().setObserver(this);
  world_.scenes().onLoadRequested([weak = std::weak_ptr<ReplayRecorder*>(self_)](int buildIndex) {
    if (const auto self = weak.lock()) (*self)->loadRequested(buildIndex);
  });
}

ReplayRecorder::~ReplayRecorder() { world_.input().setObserver(nullptr); }

void ReplayRecorder::fed(const InputEvent& event) { pending_.push_back(event); }

void ReplayRecorder::loadRequested(int buildIndex) {
  if (replay_) {
    if (inFrame_) last_.reset();  // the frame that left the run is no frame of it
    finish();
  }
  lastFiled_.clear();  // the run's end panel goes with its scene
  // Widgets clicked before the run was asked for were clicked in the menus.
  std::erase_if(pending_, [](const InputEvent& e) { return e.kind == InputEvent::Kind::Click; });
  const GameManager* game = GameManager::_instance.get();
  entering_ = buildIndex != kStartScene && game && game->creditsRuns ? buildIndex : -1;
}

void ReplayRecorder::begin(int buildIndex) {
  const GameManager* game = GameManager::_instance.get();
  if (!game) return;
  Replay r;
  r.gameVersion = kGameVersion;
  r.sceneIndex = buildIndex;
  r.clock = world_.time().state();
  r.screenSize = world_.input().screenSize();
  r.stickAxes = {JoyStick::xmag, JoyStick::zmag};
  r.startingRecord = game->playerSaveData;
  afterFrame_ = {r.stickAxes, game->gameState};
  replay_ = std::move(r);
  frames_ = ReplayFrameEncoder();
  last_.reset();
}

void ReplayRecorder::runFrame(float seconds) {
  if (entering_ >= 0) begin(std::exchange(entering_, -1));
  if (replay_) {
    if (last_) frames_.add(*last_);
    last_ = ReplayFrame{seconds, std::move(pending_), {}, false};
    noteBetweenFrames(*last_);
  }
  pending_.clear();
  inFrame_ = true;
  world_.runFrame(seconds);
  inFrame_ = false;
  afterFrame_ = {{JoyStick::xmag, JoyStick::zmag}, gameState()};
  if (replay_) noteOutcome(*replay_);
  if (replay_ && frames_.count() == 0) {
    // The run's first frame began with the random streams seeded afresh (SceneController).
    replay_->seed = world_.seedInUse();
    // A game opened straight into a run reads its save file in the run's first frame.
    const GameManager* game = GameManager::_instance.get();
    if (game && replay_->clock.frameCount == 0) replay_->startingRecord = game->playerSaveData;
  }
}

// Once settled, a run stays so: leaving it for the menu replaces the game manager (a fresh
// game state) before the run is filed.
void ReplayRecorder::noteOutcome(Replay& run) {
  if (const LevelManager* level = LevelManager::_instance.get()) run.score = level->totalScore;
  if (run.settled()) return;
  if (const GameManager* game = GameManager::_instance.get()) run.outcome = game->gameState;
}

GameState ReplayRecorder::gameState() {
  const GameManager* game = GameManager::_instance.get();
  return game ? game->gameState : GameState::MainMenu;
}

// A gamepad writes the joystick's axes between frames, and a lost focus or the gamepad's Start
// toggles the pause there: what changed since the last frame, unless a click (kept as input) did it.
void ReplayRecorder::noteBetweenFrames(ReplayFrame& frame) const {
  const glm::vec2 axes{JoyStick::xmag, JoyStick::zmag};
  if (axes != afterFrame_.stickAxes) frame.stickAxes = axes;
  const GameState now = gameState();
  const auto paused = [](GameState s) { return s == GameState::Pause; };
  // Not std::ranges: the browser build's library lacks its algorithms.
  const bool clicked = std::any_of(frame.events.begin(), frame.events.end(),
                                   [](const InputEvent& e) { return e.kind == InputEvent::Kind::Click; });
  frame.pauseToggled = !clicked && now != afterFrame_.state && paused(now) != paused(afterFrame_.state);
}

std::string ReplayRecorder::finish() {
  if (!replay_) return "";
  Replay r = std::move(*replay_);
  replay_.reset();
  if (last_) frames_.add(*last_);
  last_.reset();
  noteOutcome(r);
  std::string mode = world_.scenes().sceneName(r.sceneIndex);
  std::transform(mode.begin(), mode.end(), mode.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  try {
    lastFiled_ = ReplayLibrary(world_.dataFolder().path())
                     .add(ReplayFile::encode(r, frames_), r, mode, bestNameOf(r.sceneIndex));
    return lastFiled_;
  } catch (const std::exception& e) {
    // Only the replay is lost: the run and its progress are whole, so this is no error of the game.
    Log::info(fmt::format("replay of the run not kept: {}", e.what()));
    return "";
  }
}
