/*
 * Chains tweens through their completion callbacks: DisplayScore starts the growth, and each
 * finished step calls the method that starts the next. The counting methods differ only in what
 * they pass to countUp, including a member pointer to their successor, so the order of the counts
 * is set there. Callbacks hold a handle to the board, so one destroyed midway ends the chain.
 */
#include "flow/ScoreBoard.h"

#include <string>

#include "flow/LevelManager.h"
#include "platform/core/Rounding.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/services/TextTable.h"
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
  world().tweens().scale(sceneObject(), glm::vec3(1.0f), scoreBoardTime).setEase(Ease::InOutSine).setOnComplete([self] {
    if (ScoreBoard* board = self.get()) board->countKills();
  });
}

void ScoreBoard::countKills() {
  countUp(_killCountText, level().monsterKilled, TextId::Killed, &ScoreBoard::countScore);
}
void ScoreBoard::countScore() { countUp(_scoreText, level().totalScore, std::nullopt, &ScoreBoard::countMoney); }
void ScoreBoard::countMoney() { countUp(_moneyText, level().totalMoney, std::nullopt, nullptr); }

void ScoreBoard::countUp(const Handle<Text>& text, std::int32_t target, std::optional<TextId> line, Counter next) {
  const Handle<ScoreBoard> self(this);
  TweenHandle tween =
      world().tweens().value(sceneObject(), 0.0f, static_cast<float>(target), tweenTime, [text, line](float value) {
        // A text that is gone skips only the drawing: the tween still runs its full time and the
        // next count follows.
        Text* t = text.get();
        if (!t) return;
        // Halves go to the even neighbour: 2.5 shows as 2, 3.5 as 4.
        const auto shown = RoundHalfToEven(value);
        if (line) {
          t->follow(TextTable::formatted(*line, shown));
        } else {
          t->setText(std::to_string(shown));
        }
      });
  tween.setEase(Ease::InOutSine);
  // The money count passes null, which ends the chain.
  if (next) {
    tween.setOnComplete([self, next] {
      if (ScoreBoard* board = self.get()) (board->*next)();
    });
  }
}
