#pragma once

#include <array>
#include <cstddef>

// What someone watching a replay asked of it: paused or playing, and how fast. Every recorded
// frame is played at every speed, so that playback stays frame-exact: at ×2 and ×4 a displayed
// frame plays two or four of them, at ×0.5 every other displayed frame plays one.
class ReplayControls {
 public:
  static constexpr std::array<float, 4> kSpeeds{0.5f, 1.0f, 2.0f, 4.0f};
  static constexpr double kSeekSeconds = 10.0;

  bool paused() const { return paused_; }
  void togglePause() { paused_ = !paused_; }
  std::size_t speedIndex() const { return speed_; }
  float speed() const { return kSpeeds[speed_]; }
  void setSpeed(std::size_t index);  // clamped to the speeds there are
  void faster() { setSpeed(speed_ + 1); }
  void slower() { setSpeed(speed_ == 0 ? 0 : speed_ - 1); }

  // How many recorded frames the next displayed frame plays.
  int framesForNextDisplay();

 private:
  bool paused_ = false;
  std::size_t speed_ = 1;    // ×1
  bool halfStepDue_ = true;  // at ×0.5: whether this displayed frame plays one
};
