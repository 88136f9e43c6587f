#include "autopilot/Autopilot.h"

#include <algorithm>
#include <array>

#include "controls/JoyStick.h"
#include "controls/JoyStickInit.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScreenRect.h"
#include "player/Player.h"
#include "player/PlayerSkill.h"

namespace {
// Where the steering finger touches down, as shares of the screen: left of the skill buttons,
// low enough for the thumb, clear of every widget of the play screen.
constexpr glm::vec2 kStickAnchor{0.4f, 0.3f};
constexpr int kFramesToTakeHold = 3;  // after this the joystick should have taken the finger
constexpr int kTapPause = 4;          // frames between two taps: each shows before the next
// Targets on the screen at which the shock wave pays off even without danger.
constexpr std::size_t kCrowd = 4;
enum SkillButton : std::size_t { kShield = 0, kSpeedUp = 1, kWave = 2 };

bool isOutcome(GameState state) { return state == GameState::LevelClear || state == GameState::LevelFail; }

// The button's centre on the screen, if a finger could press it now.
bool pressable(const Selectable* widget, glm::vec2& centre) {
  if (!widget || !widget->sceneObject().activeInHierarchy() || !widget->interactable()) return false;
  const ScreenRect* rect = widget->getComponent<ScreenRect>();
  if (!rect) return false;
  centre = rect->screenCentre();
  return true;
}
}  // namespace

Autopilot& Autopilot::addTo(World& world) {
  SceneObject& holder = world.createObject("Autopilot");
  world.keepAcrossLoads(holder);
  return holder.addComponent<Autopilot>();
}

int Autopilot::runsSettled() const {
  return static_cast<int>(std::count_if(flights_.begin(), flights_.end(),
                                        [](const FlightRecord& flight) { return isOutcome(flight.outcome); }));
}

void Autopilot::update() {
  followRun();
  const GameManager* game = GameManager::_instance.get();
  if (game && game->gameState == GameState::InGame) {
    fly();
  } else {
    liftStick();
  }
  restartWhenShown();
}

void Autopilot::onDisable() { liftStick(); }

void Autopilot::followRun() {
  const GameManager* game = GameManager::_instance.get();
  LevelManager* level = LevelManager::_instance.get();
  const double now = world().time().gameTime();
  if (game && level && game->gameState == GameState::InGame && run_ != Handle<LevelManager>(level)) {
    run_ = level;
    runSettled_ = false;
    FlightRecord flight;
    flight.sceneIndex = world().scenes().activeSceneIndex();
    flight.startedAt = now;
    flights_.push_back(flight);
  }
  if (flights_.empty() || runSettled_) return;
  FlightRecord& flight = flights_.back();
  if (!run_) {  // left for another scene before the run was settled
    runSettled_ = true;
    return;
  }
  flight.endedAt = now;
  flight.score = run_->totalScore;
  flight.kills = run_->monsterKilled;
  if (const SceneObject* plane = world().findWithTag("Player")) {
    if (const Player* player = plane->getComponent<Player>()) {
      flight.health = player->hp;
      flight.maxHealth = player->max_hp;
    }
  }
  if (game && isOutcome(game->gameState)) {
    flight.outcome = game->gameState;
    if (flight.outcome == GameState::LevelFail) flight.health = 0;
    runSettled_ = true;
  }
}

void Autopilot::fly() {
  if (!field_.read(world())) {
    liftStick();
    return;
  }
  if (!holdStick()) return;
  const Steering steering = planner_.choose(field_, stick_);
  stick_ = steering.stick;
  moveStick(stick_);
  useSkillIfNeeded(steering);
}

void Autopilot::useSkillIfNeeded(const Steering& steering) {
  if (++framesSinceTap_ < kTapPause) return;
  const SceneObject* plane = world().findWithTag("Player");
  const Player* player = plane ? plane->getComponent<Player>() : nullptr;
  const PlayerSkill* skills = player ? player->skill.get() : nullptr;
  if (!skills || skills->usingSkill || skills->snackAmount <= 0) return;

  std::vector<SkillButton> wanted;
  if (steering.expectedHits > 0.0f || steering.heldOff) {
    wanted = {kShield, kWave, kSpeedUp};
  } else if (field_.targets().size() >= kCrowd) {
    wanted = {kWave};
  }
  for (SkillButton skill : wanted) {
    glm::vec2 centre;
    if (!pressable(skills->skills[skill].get(), centre)) continue;
    tap(centre);
    if (!flights_.empty()) ++flights_.back().skillsUsed;
    framesSinceTap_ = 0;  // hold off the next tap until this one has been seen
    return;
  }
}

void Autopilot::restartWhenShown() {
  const GameManager* game = GameManager::_instance.get();
  if (!restartAfterRun || !game || !isOutcome(game->gameState)) {
    onEndPanel_ = 0.0f;
    return;
  }
  onEndPanel_ += world().time().unscaledDeltaTime();
  if (onEndPanel_ < kRestartDelay) return;
  const UIManager* ui = UIManager::_instance.get();
  SceneObject* panel = ui ? ui->victoryUI.get() : nullptr;
  SceneObject* restart = panel ? panel->find("RestartButton") : nullptr;
  glm::vec2 centre;
  if (restart && pressable(restart->getComponent<Button>(), centre)) {
    tap(centre);
    onEndPanel_ = -kRestartDelay;  // no second tap while the stage reloads
  }
}

bool Autopilot::holdStick() {
  const JoyStickInit* router = JoyStickInit::_instance.get();
  const JoyStick* stick = router ? router->js.get() : nullptr;
  if (!stick) return false;
  ++framesSinceDown_;
  if (!stickDown_) {
    anchor_ = glm::round(glm::vec2(world().input().screenSize()) * kStickAnchor);
    fingerAt_ = anchor_;
    world().input().fingerDown(kStickFinger, anchor_.x, anchor_.y);
    stickDown_ = true;
    framesSinceDown_ = 0;
    return false;
  }
  if (stick->_dragging && stick->id == kStickFinger) return true;
  if (framesSinceDown_ > kFramesToTakeHold) liftStick();  // touched down when it could not take it: again
  return false;
}

void Autopilot::moveStick(glm::vec2 deflection) {
  const JoyStick* stick = JoyStickInit::_instance->js.get();
  const glm::vec2 target = glm::round(anchor_ + deflection * stick->radius());
  if (target == fingerAt_) return;
  fingerAt_ = target;
  world().input().fingerMove(kStickFinger, target.x, target.y);
}

void Autopilot::liftStick() {
  stick_ = glm::vec2(0.0f);
  if (!stickDown_) return;
  stickDown_ = false;
  world().input().fingerUp(kStickFinger, fingerAt_.x, fingerAt_.y);
}

void Autopilot::tap(glm::vec2 centre) {
  const glm::vec2 at = glm::round(centre);
  Input& input = world().input();
  input.fingerDown(kTapFinger, at.x, at.y);
  input.fingerUp(kTapFinger, at.x, at.y);
}
