/*
 * Plays the end-of-run results as a chain of tweens: DisplayScore grows the block, and the end of
 * each tween starts the next count, from kills to score to money. The callbacks hold handles
 * instead of raw pointers, so a board destroyed midway ends the chain and a missing text is
 * skipped.
 */
#include "flow/ScoreBoard.h"

#include <string>

#include "flow/LevelManager.h"
#include "platform/core/Rounding.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/widgets/Text.h"
#include "shared/SingletonRegistration.h"

Handle<ScoreBoard> ScoreBoard::_instance;

namespace {
LevelManager& level() { return LevelManager::_instance.required("the level manager"); }
}  // namespace

void ScoreBoard::awake() {
  if (!RegisterSingleton(_instance, *this)) world().destroy(*this);
}

void ScoreBoard::DisplayScore() {
  const Handle<ScoreBoard> self(this);
  // Gives just the end scale, so what the player sees grow depends on the scale the object has
  // beforehand.
  world().tweens().scale(sceneObject(), glm::vec3(1.0f), scoreBoardTime).setEase(Ease::InOutSine).setOnComplete([self] {
    if (ScoreBoard* board = self.get()) board->countKills();
  });
}

void ScoreBoard::countKills() { countUp(_killCountText, level().monsterKilled, "Killed ", &ScoreBoard::countScore); }
void ScoreBoard::countScore() { countUp(_scoreText, level().totalScore, "", &ScoreBoard::countMoney); }
void ScoreBoard::countMoney() { countUp(_moneyText, level().totalMoney, "", nullptr); }

void ScoreBoard::countUp(const Handle<Text>& text, std::int32_t target, const char* prefix, Counter next) {
  const Handle<ScoreBoard> self(this);
  const std::string label = prefix;
  TweenHandle tween =
      world().tweens().value(sceneObject(), 0.0f, static_cast<float>(target), tweenTime, [text, label](float value) {
        // Halves go to the even neighbour: 2.5 shows as 2, 3.5 as 4.
        if (Text* t = text.get()) t->setText(label + std::to_string(RoundHalfToEven(value)));
      });
  tween.setEase(Ease::InOutSine);
  // The money count passes a null `next`, which ends the chain.
  if (next) {
    tween.setOnComplete([self, next] {
      if (ScoreBoard* board = self.get()) (board->*next)();
    });
  }
}
