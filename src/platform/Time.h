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
