/*
 * Creates tweens and steps them once per update. The public starters all end in add, which puts a
 * new tween in added_ and gives back a reference from which a weak handle is made. The next update
 * moves added_ into running_, advances each tween and then drops the ended ones. Cancelling only
 * marks a tween as ended, so it can be done from a callback in the middle of that loop.
 */
#include "platform/core/TweenManager.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

template <class Visit>
void TweenManager::forEachRunning(Visit&& visit) const {
  // Both lists are visited, so a tween started this frame can be found and cancelled before its
  // first step. The const method still hands out a mutable Tween, because a const shared_ptr does
  // not make its target const.
  for (const auto* tweens : {&running_, &added_}) {
    for (const auto& tween : *tweens) {
      if (!tween->ended()) visit(*tween);
    }
  }
}

// A single-number target travels in the x component whatever the axis: moveY to 5 passes {5, 0,
// 0}, and the property alone says which coordinate is driven.
TweenHandle TweenManager::moveX(SceneObject& object, float to, float seconds) {
  return TweenHandle(add(TweenProperty::WorldX, &object, {to, 0.0f, 0.0f}, seconds));
}
TweenHandle TweenManager::moveY(SceneObject& object, float to, float seconds) {
  return TweenHandle(add(TweenProperty::WorldY, &object, {to, 0.0f, 0.0f}, seconds));
}
TweenHandle TweenManager::moveZ(SceneObject& object, float to, float seconds) {
  return TweenHandle(add(TweenProperty::WorldZ, &object, {to, 0.0f, 0.0f}, seconds));
}
TweenHandle TweenManager::moveLocalX(SceneObject& object, float to, float seconds) {
  return TweenHandle(add(TweenProperty::LocalX, &object, {to, 0.0f, 0.0f}, seconds));
}
TweenHandle TweenManager::moveLocalY(SceneObject& object, float to, float seconds) {
  return TweenHandle(add(TweenProperty::LocalY, &object, {to, 0.0f, 0.0f}, seconds));
}
TweenHandle TweenManager::moveLocalZ(SceneObject& object, float to, float seconds) {
  return TweenHandle(add(TweenProperty::LocalZ, &object, {to, 0.0f, 0.0f}, seconds));
}
TweenHandle TweenManager::move(SceneObject& object, const glm::vec3& to, float seconds) {
  return TweenHandle(add(TweenProperty::WorldPosition, &object, to, seconds));
}
TweenHandle TweenManager::moveLocal(SceneObject& object, const glm::vec3& to, float seconds) {
  return TweenHandle(add(TweenProperty::LocalPosition, &object, to, seconds));
}
TweenHandle TweenManager::scale(SceneObject& object, const glm::vec3& to, float seconds) {
  return TweenHandle(add(TweenProperty::LocalScale, &object, to, seconds));
}

TweenHandle TweenManager::rotateAroundLocal(SceneObject& object, const glm::vec3& axis, float degrees, float seconds) {
  // This reference points into added_, so it must be used before another tween is added, which may
  // reallocate the vector.
  const auto& tween = add(TweenProperty::LocalTurn, &object, {degrees, 0.0f, 0.0f}, seconds);
  tween->setTurnAxis(axis);
  return TweenHandle(tween);
}

TweenHandle TweenManager::value(float from, float to, float seconds, std::function<void(float)> onUpdate) {
  return addValue(TweenProperty::Number, nullptr, {from, 0.0f, 0.0f}, {to, 0.0f, 0.0f}, seconds)
      .setOnUpdate(std::move(onUpdate));
}
TweenHandle TweenManager::value(SceneObject& owner, float from, float to, float seconds,
                                std::function<void(float)> onUpdate) {
  return addValue(TweenProperty::Number, &owner, {from, 0.0f, 0.0f}, {to, 0.0f, 0.0f}, seconds)
      .setOnUpdate(std::move(onUpdate));
}
TweenHandle TweenManager::value(const glm::vec3& from, const glm::vec3& to, float seconds,
                                std::function<void(const glm::vec3&)> onUpdate) {
  return addValue(TweenProperty::Vector, nullptr, from, to, seconds).setOnUpdate(std::move(onUpdate));
}
TweenHandle TweenManager::value(SceneObject& owner, const glm::vec3& from, const glm::vec3& to, float seconds,
                                std::function<void(const glm::vec3&)> onUpdate) {
  return addValue(TweenProperty::Vector, &owner, from, to, seconds).setOnUpdate(std::move(onUpdate));
}

void TweenManager::cancel(int id) {
  forEachRunning([id](Tween& tween) {
    // The walk goes on after a match, since several tweens may share an id.
    if (tween.id() == id) tween.cancel();
  });
}

void TweenManager::cancelAll(const SceneObject& object) {
  forEachRunning([&object](Tween& tween) {
    if (tween.belongsTo(object)) tween.cancel();
  });
}

bool TweenManager::isTweening(const SceneObject& object) const {
  bool found = false;
  forEachRunning([&](Tween& tween) { found = found || tween.belongsTo(object); });
  return found;
}

void TweenManager::update(float dt) {
  running_.insert(running_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
  // The moved-from pointers left in added_ are null. They must go before any callback runs, since
  // forEachRunning dereferences what it finds there.
  added_.clear();
  // Callbacks only append to added_ and mark tweens as ended, so running_ stays as it is here.
  for (const auto& tween : running_) tween->advance(dt);
  // Erasing waits until the loop is over, because removing elements during it would invalidate its
  // iterators.
  std::erase_if(running_, [](const auto& tween) { return tween->ended(); });
}

// The reference returned is to the last element of added_ and holds only until the next add or
// update.
const std::shared_ptr<Tween>& TweenManager::add(TweenProperty property, SceneObject* object, const glm::vec3& to,
                                                float seconds) {
  added_.push_back(std::make_shared<Tween>(nextId(), property, Handle<SceneObject>(object), to, seconds));
  return added_.back();
}

TweenHandle TweenManager::addValue(TweenProperty property, SceneObject* owner, const glm::vec3& from,
                                   const glm::vec3& to, float seconds) {
  const auto& tween = add(property, owner, to, seconds);
  // A value tween has no object property to read a start from, so its start is given here, before
  // the first update.
  tween->setStart(from);
  return TweenHandle(tween);
}

int TweenManager::nextId() {
  // The first id is 1, and after 2147483647 the count goes back to 1 instead of overflowing. It
  // never yields 0, which TweenHandle::id returns for a tween that has ended.
  lastId_ = lastId_ == std::numeric_limits<int>::max() ? 1 : lastId_ + 1;
  return lastId_;
}
