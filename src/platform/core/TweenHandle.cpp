/*
 * Forwards handle calls to a tween without sharing its ownership between calls. The setters and
 * cancel go through change, which locks the weak reference and applies a small lambda to the tween
 * if it has not ended. Setters return the handle itself, so a chain can go on after the tween has
 * ended.
 */
#include "platform/core/TweenHandle.h"

#include "platform/core/Tween.h"

static_assert(TweenHandle::kForever == Tween::kForever);

template <class Change>
TweenHandle& TweenHandle::change(Change&& apply) {
  // The locked pointer keeps the tween alive while the change runs. An ended tween can still exist
  // until TweenManager::update erases it, so a successful lock is not enough.
  if (const auto tween = tween_.lock(); tween && !tween->ended()) apply(*tween);
  return *this;
}

bool TweenHandle::isRunning() const {
  const auto tween = tween_.lock();
  return tween && !tween->ended();
}

int TweenHandle::id() const {
  const auto tween = tween_.lock();
  return tween && !tween->ended() ? tween->id() : 0;
}

void TweenHandle::cancel() {
  change([](Tween& t) { t.cancel(); });
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  return change([&](Tween& t) { t.setEase(ease); });
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  return change([&](Tween& t) { t.setDelay(seconds); });
}

TweenHandle& TweenHandle::setLoopClamp(int cycles) {
  return change([&](Tween& t) { t.setCycles(cycles); });
}

TweenHandle& TweenHandle::setId(int id) {
  return change([&](Tween& t) { t.setId(id); });
}

TweenHandle& TweenHandle::setOnUpdate(std::function<void(float)> onUpdate) {
  return change([&](Tween& t) { t.setOnUpdate(std::move(onUpdate)); });
}

TweenHandle& TweenHandle::setOnUpdate(std::function<void(const glm::vec3&)> onUpdate) {
  return change([&](Tween& t) { t.setOnUpdate(std::move(onUpdate)); });
}

TweenHandle& TweenHandle::setOnComplete(std::function<void()> onComplete) {
  return change([&](Tween& t) { t.setOnComplete(std::move(onComplete)); });
}

TweenHandle& TweenHandle::setTarget(float to) {
  return change([&](Tween& t) { t.setTarget(to); });
}

TweenHandle& TweenHandle::setTarget(const glm::vec3& to) {
  return change([&](Tween& t) { t.setTarget(to); });
}
