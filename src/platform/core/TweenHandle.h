#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Ease.h"

class Tween;

// A weak reference to a running tween, to set it up in a chain of calls and to change it
// while it runs. Once the tween has completed, been cancelled or lost its object, the handle
// reads as not running and every setter does nothing.
class TweenHandle {
 public:
  static constexpr int kForever = -1;

  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  bool isRunning() const;
  int id() const;  // 0 once the tween is no longer running
  void cancel();   // no further update and no completion

  TweenHandle& setEase(Ease ease);
  TweenHandle& setDelay(float seconds);  // a wait before the start value is taken
  // Runs `cycles` times (kForever: until cancelled), each cycle again from the start value;
  // the completion callback follows the last cycle.
  TweenHandle& setLoopClamp(int cycles = kForever);
  // Replaces the tween's id; several tweens may share one, to be cancelled together.
  TweenHandle& setId(int id);
  // Called after each update with the current value: a number for the tweens of one number
  // (a coordinate, a number value, a turn's degrees), a vector for the others.
  TweenHandle& setOnUpdate(std::function<void(float)> onUpdate);
  TweenHandle& setOnUpdate(std::function<void(const glm::vec3&)> onUpdate);
  TweenHandle& setOnComplete(std::function<void()> onComplete);
  // Changes where a running tween is going; it continues from its start value towards the new
  // target. A turn takes a number as its degrees, or a vector as its axis scaled by its degrees.
  TweenHandle& setTarget(float to);
  TweenHandle& setTarget(const glm::vec3& to);

 private:
  template <class Change>
  TweenHandle& change(Change&& apply);

  std::weak_ptr<Tween> tween_;
};
