#pragma once

#include <cstdint>

// The world's clock. deltaTime is the real frame time times the time scale; inside a physics
// step it reads as the step length. Time scale 0 stops physics steps, routine waits and tweens.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // Game time: inside a physics step the time of that step, otherwise the frame's.
  double time() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
  double gameTime() const { return gameTime_; }
  double fixedTime() const { return fixedTime_; }
  double realTime() const { return realTime_; }
  std::uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // The current world's clock, as game code reaches it.
  static Time& Current();

  // What the clock carries from frame to frame: a run recorded from some moment is played
  // back from a clock set to what it was then, so that every wait ends on the same frame.
  struct State {
    double gameTime = 0.0;
    double fixedTime = 0.0;
    double realTime = 0.0;
    double accumulator = 0.0;
    std::uint64_t frameCount = 0;
    float timeScale = 1.0f;
    bool operator==(const State&) const = default;
  };
  State state() const { return {gameTime_, fixedTime_, realTime_, accumulator_, frameCount_, timeScale_}; }
  void restore(const State& s) {
    gameTime_ = s.gameTime;
    fixedTime_ = s.fixedTime;
    realTime_ = s.realTime;
    accumulator_ = s.accumulator;
    frameCount_ = s.frameCount;
    timeScale_ = s.timeScale;
  }

 private:
  friend class World;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  double gameTime_ = 0.0;
  double fixedTime_ = 0.0;
  double realTime_ = 0.0;
  double accumulator_ = 0.0;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};
