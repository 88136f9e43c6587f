/*
 * Runs a demo when the main menu is left alone: after enough idle time it loads a stage, lets the
 * autopilot play it under a label, and returns to the start scene on a person's input or some time
 * after the run's outcome. One flag decides whether a frame counts idle time or watches the run.
 * The object holding this state is kept across scene loads, because a demo begins in one scene and
 * ends by loading another.
 */
#include "autopilot/AttractMode.h"

#include "autopilot/Autopilot.h"
#include "content/panels/WidgetFactory.h"
#include "flow/GameManager.h"
#include "flow/SceneController.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"

namespace {
constexpr int kStartScene = 0;
constexpr int kLabelSortOrder = 50;  // above the play screen's interface
constexpr float kLabelFont = 90.0f;  // top centre, between the score and the pause button

bool isOutcome(GameState state) { return state == GameState::LevelClear || state == GameState::LevelFail; }

// Returns the canvas rather than the text, so that switching it on or off takes the whole label
// along. It starts hidden.
SceneObject& demoLabel(World& world, SceneObject& holder) {
  WidgetFactory make(world);
  SceneObject& canvas = make.canvas(&holder, "DemoLabel", kLabelSortOrder).sceneObject();
  make.hudText(canvas, "Text", TextId::Demo, make.at(0.5f, 0.955f), {400.0f, 120.0f}, kLabelFont)
      .setColour({1.0f, 1.0f, 1.0f, 0.85f});
  canvas.setActive(false);
  return canvas;
}
}  // namespace

AttractMode& AttractMode::addTo(World& world) {
  SceneObject& holder = world.createObject("AttractMode");
  world.keepAcrossLoads(holder);
  AttractMode& attract = holder.addComponent<AttractMode>();
  Autopilot& pilot = holder.addComponent<Autopilot>();
  pilot.restartAfterRun = false;
  pilot.setEnabled(false);
  attract.pilot_ = pilot;
  attract.label_ = demoLabel(world, holder);
  return attract;
}

void AttractMode::update() {
  if (showing_) {
    showRun();
  } else {
    waitOnMenu();
  }
}

bool AttractMode::someoneTouched() const {
  const Input& input = world().input();
  for (const Touch& touch : input.touches()) {
    // The autopilot plays through touches of its own; counting its two fingers would end the demo
    // as soon as it steered.
    if (touch.fingerId != Autopilot::kStickFinger && touch.fingerId != Autopilot::kTapFinger) return true;
  }
  for (int key = 0; key < static_cast<int>(Key::Count); ++key) {
    if (input.getKey(static_cast<Key>(key))) return true;
  }
  return !input.keyboardEvents().empty() || input.otherInput();
}

void AttractMode::waitOnMenu() {
  const GameManager* game = GameManager::_instance.get();
  const bool onMenu =
      game && game->gameState == GameState::MainMenu && world().scenes().activeSceneIndex() == kStartScene;
  if (!onMenu || someoneTouched()) {
    idle_ = 0.0f;
    return;
  }
  // Unscaled time, so the wait does not depend on the game's time scale. An input or a moment off
  // the menu starts the count again from zero.
  idle_ += world().time().unscaledDeltaTime();
  if (idle_ >= kIdleSeconds) beginDemo();
}

void AttractMode::showRun() {
  const GameManager* game = GameManager::_instance.get();
  if (someoneTouched()) leaving_ = true;
  if (game && isOutcome(game->gameState)) {
    onEndPanel_ += world().time().unscaledDeltaTime();
    if (onEndPanel_ >= kEndPanelSeconds) leaving_ = true;
  }
  // The wish to leave is remembered, not acted on at once: a touch while the stage is still
  // loading sets leaving_, and the demo ends on the first later frame whose state is no longer
  // Loading.
  if (leaving_ && game && game->gameState != GameState::Loading) endDemo();
}

void AttractMode::beginDemo() {
  GameManager& game = GameManager::_instance.required("the game manager");
  SceneController& scenes = SceneController::_instance.required("the scene controller");
  game.creditsRuns = false;  // the menu's fresh manager, after the demo, credits again
  showing_ = true;
  leaving_ = false;
  onEndPanel_ = 0.0f;
  pilot_.required("the demo's autopilot").setEnabled(true);
  label_.required("the demo label").setActive(true);
  scenes.SceneChange(kDemoStage);
}

void AttractMode::endDemo() {
  showing_ = false;
  leaving_ = false;
  // The count still stands at the limit that began the demo; left there, the next would start on
  // the first untouched menu frame.
  idle_ = 0.0f;
  pilot_.required("the demo's autopilot").setEnabled(false);  // lifts its fingers
  label_.required("the demo label").setActive(false);
  SceneController::_instance.required("the scene controller").SceneChange(kStartScene);
}
