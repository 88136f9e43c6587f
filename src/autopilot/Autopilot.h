#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "autopilot/FieldReading.h"
#include "autopilot/FlightRecord.h"
#include "autopilot/SteeringPlanner.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class LevelManager;
class World;

// Plays the game as a player's fingers would: one finger holds the floating joystick and
// steers, another taps the skill buttons and, after a run, the end panel's Restart. It
// reads the world through public state only and acts only through input events, which it
// feeds between frames as a touch screen does, so the joystick and the buttons do the rest.
class Autopilot : public Behaviour {
 public:
  // Far from the ids of real fingers (the mouse is 0, a touch screen's count up from there).
  static constexpr int kStickFinger = 100;
  static constexpr int kTapFinger = 101;
  // Seconds of play after the run ends, the end panel up by then, before tapping Restart.
  static constexpr float kRestartDelay = 3.0f;

  bool restartAfterRun = true;

  // On an object of its own that survives scene loads.
  static Autopilot& addTo(World& world);

  // Every run flown so far; the last one may still be going on.
  const std::vector<FlightRecord>& flights() const { return flights_; }
  int runsSettled() const;  // runs flown to their end

 protected:
  void update() override;
  void onDisable() override;

 private:
  void followRun();
  void fly();
  void useSkillIfNeeded(const Steering& steering);
  void restartWhenShown();
  // Fingers touch whole pixels, as a touch screen reports them (and a replay keeps them small).
  bool holdStick();  // true once the joystick follows the steering finger
  void moveStick(glm::vec2 deflection);
  void liftStick();
  void tap(glm::vec2 centre);

  FieldReading field_;
  SteeringPlanner planner_;
  glm::vec2 stick_{0.0f};
  glm::vec2 anchor_{0.0f};
  glm::vec2 fingerAt_{0.0f};
  bool stickDown_ = false;
  int framesSinceDown_ = 0;
  int framesSinceTap_ = 0;
  float onEndPanel_ = 0.0f;
  std::vector<FlightRecord> flights_;
  Handle<LevelManager> run_;
  bool runSettled_ = false;
};
