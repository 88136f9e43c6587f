#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/services/TextId.h"

class Text;

// The results block of the end-of-run panel: grows to full size, then counts up the run's
// kills, score and money one after the other.
class ScoreBoard : public Behaviour {
 public:
  static Handle<ScoreBoard> _instance;

  Handle<Text> _killCountText;
  Handle<Text> _scoreText;
  Handle<Text> _moneyText;
  float tweenTime = 1.0f;
  float scoreBoardTime = 0.5f;

  void DisplayScore();

 protected:
  void awake() override;

 private:
  using Counter = void (ScoreBoard::*)();
  void countKills();
  void countScore();
  void countMoney();
  // Counts `text` up from 0 to `target` (read now, when this link starts), then runs `next`.
  // `line` formats the number (the kill line); without one the number stands alone.
  void countUp(const Handle<Text>& text, std::int32_t target, std::optional<TextId> line, Counter next);
};
