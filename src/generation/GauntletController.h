#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class MonsterSpawnerVostrel;
class SceneObject;
class Text;

// The gauntlet: rounds of random patterns on a pattern spawner. From its first activation it
// makes the first round and switches the spawner on; once a round's patterns are all used and
// their monsters gone, the next round is made from wider ranges and timed a pause after the
// spawner's timer. Only the plane's destruction ends the run: then no more rounds come, the
// run's score is compared with the best in the data folder (GauntletBest), unless the game
// manager credits no runs (a replay), and the round reached and the best are shown while the
// end panel is.
class GauntletController : public Behaviour {
 public:
  // What each round adds to the ranges of the one before.
  struct Growth {
    float hp = 0.0f;  // fractions, as RandomRange::Multiply takes them
    float score = 0.0f;
    float collideDamage = 0.0f;
    float time = 0.0f;        // below 0 brings the patterns closer together
    std::int32_t amount = 0;  // patterns added
    float pause = 0.0f;       // seconds between the end of a round and the next one's first monster
  };

  Handle<MonsterSpawnerVostrel> spawner;  // switched off until the first round is made
  Growth growth;
  Handle<Text> roundText;   // "Round n"
  Handle<Text> bannerText;  // "Round n" across the screen for bannerSeconds as a round begins
  float bannerSeconds = 0.0f;
  Handle<Text> resultText;  // the round reached and the best, shown with the end panel
  Handle<SceneObject> endPanel;

  std::int32_t round() const { return round_; }

 protected:
  void start() override;
  void update() override;

 private:
  void nextRound();
  // The run is over: keeps the best and says how it went.
  void settle();
  void showRound();
  Routine banner();

  std::int32_t round_ = 1;
  bool settled_ = false;
  RoutineId banner_ = 0;
};
