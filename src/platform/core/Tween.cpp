/*
 * Carries a value from a start to a target over time, writing it to an object's transform, handing
 * it to a callback, or both. Each advance() uses up the delay, captures the start once, applies
 * the eased value and then counts finished cycles. Numbers travel in the x component of the same
 * vectors, and drivesNumber() tells which kind a tween takes. Unusable settings and exceptions
 * from callbacks are logged, so they do not reach the caller.
 */
#include "platform/core/Tween.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/services/Log.h"

namespace {

// NaN fails the first comparison, so it is refused along with negative and infinite values.
bool validSeconds(float seconds) { return seconds >= 0.0f && std::isfinite(seconds); }

}  // namespace

// A refused duration is stored as 0, so the first update past the delay already completes a cycle.
Tween::Tween(int id, TweenProperty property, Handle<SceneObject> object, const glm::vec3& to, float seconds)
    : id_(id),
      property_(property),
      object_(object),
      hasObject_(static_cast<bool>(object)),
      to_(to),
      duration_(validSeconds(seconds) ? seconds : 0.0f) {
  if (!validSeconds(seconds)) complain(fmt::format("a duration of {} seconds; it ends at once", seconds));
}

// hasObject_ remembers that an object was given, which tells a tween whose object has gone from
// one that never had any and must keep running.
bool Tween::ended() const { return ended_ || (hasObject_ && !object_); }

bool Tween::belongsTo(const SceneObject& object) const { return hasObject_ && object_.get() == &object; }

// A local turn counts as a number: its value is the angle in degrees, while the axis is kept apart
// in turnAxis_.
bool Tween::drivesNumber() const {
  switch (property_) {
    case TweenProperty::Vector:
    case TweenProperty::WorldPosition:
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalScale: return false;
    default: return true;
  }
}

void Tween::setDelay(float seconds) {
  if (!validSeconds(seconds)) {
    complain(fmt::format("a delay of {} seconds is ignored", seconds));
    return;
  }
  delay_ = seconds;
}

void Tween::setCycles(int cycles) {
  if (cycles != kForever && cycles < 1) {
    complain(fmt::format("{} cycles is ignored: give 1 or more, or {} for forever", cycles, kForever));
    return;
  }
  cyclesLeft_ = cycles;
}

void Tween::setStart(const glm::vec3& from) {
  from_ = from;
  // Makes advance() skip captureStart(), which could overwrite the given start.
  started_ = true;
}

void Tween::setTurnAxis(const glm::vec3& axis) {
  if (glm::length(axis) > 0.0f) {
    turnAxis_ = glm::normalize(axis);
  } else {
    complain("a turn about a zero axis turns about the local Z axis");
  }
}

void Tween::setTarget(float to) {
  if (!drivesNumber()) {
    complain("a number target is ignored by a tween of a vector");
    return;
  }
  to_ = glm::vec3(to, 0.0f, 0.0f);
}

void Tween::setTarget(const glm::vec3& to) {
  if (property_ == TweenProperty::LocalTurn) {
    // A turn takes a vector as its axis scaled by the degrees; the zero vector means no turn.
    const float degrees = glm::length(to);
    // (0, 90, 0) splits into axis (0, 1, 0) and 90 degrees. A zero vector has no direction to
    // divide out, so the axis stays as it was.
    if (degrees > 0.0f) turnAxis_ = to / degrees;
    to_ = glm::vec3(degrees, 0.0f, 0.0f);
    return;
  }
  if (drivesNumber()) {
    complain("a vector target is ignored by a tween of a number");
    return;
  }
  to_ = to;
}

void Tween::setOnUpdate(std::function<void(float)> onUpdate) {
  if (!drivesNumber()) {
    complain("an update callback taking a number is ignored by a tween of a vector");
    return;
  }
  // Tested before wrapping, since a lambda around an empty function would itself look callable and
  // throw at every update.
  if (!onUpdate) {
    onUpdate_.reset();
    return;
  }
  // Wrapped to take a vector, so apply() needs to know only one kind of callback.
  onUpdate_ = std::make_shared<const std::function<void(const glm::vec3&)>>(
      [onUpdate = std::move(onUpdate)](const glm::vec3& value) { onUpdate(value.x); });
}

void Tween::setOnUpdate(std::function<void(const glm::vec3&)> onUpdate) {
  if (drivesNumber()) {
    complain("an update callback taking a vector is ignored by a tween of a number");
    return;
  }
  onUpdate_ = onUpdate ? std::make_shared<const std::function<void(const glm::vec3&)>>(std::move(onUpdate)) : nullptr;
}

void Tween::setOnComplete(std::function<void()> onComplete) {
  onComplete_ = onComplete ? std::make_shared<const std::function<void()>>(std::move(onComplete)) : nullptr;
}

void Tween::advance(float dt) {
  // Written as a negation so that NaN is turned away too. With a dt of 0 neither the delay nor the
  // callbacks move.
  if (ended() || !(dt > 0.0f)) return;
  if (delay_ > 0.0f) {
    // A delay of 0.05 with updates of 0.02 leaves 0.03, then 0.01; the third update gives its
    // remaining 0.01 to the tween itself.
    if (dt <= delay_) {
      delay_ -= dt;
      return;
    }
    dt -= delay_;  // the rest of this frame already counts
    delay_ = 0.0f;
  }
  SceneObject* object = object_.get();
  // Done after the delay, so the motion begins from wherever the object is by then.
  if (!started_) captureStart(object);

  elapsed_ += dt;
  const bool cycleDone = elapsed_ >= duration_;
  // A finished cycle asks for exactly 1, however far elapsed_ overshot. A duration of 0 is always
  // finished, so the division is never by zero.
  apply(valueAt(cycleDone ? 1.0f : elapsed_ / duration_), object);
  if (ended_ || !cycleDone) return;  // a callback may have cancelled it

  // The forever mark must not be counted down. Left-over time carries on: with duration 1, an
  // elapsed 2.25 counts one cycle and the next begins at 0.25.
  if (cyclesLeft_ != kForever) --cyclesLeft_;
  if (cyclesLeft_ == 0) {
    // Set before the callback, so that code in it already finds the tween ended, and an exception
    // cannot leave it running.
    ended_ = true;
    if (auto onComplete = onComplete_) invoke("completion callback", [&] { (*onComplete)(); });
    return;
  }
  // The next cycle starts again from the start value; at most one cycle ends per update.
  elapsed_ = duration_ > 0.0f ? std::fmod(elapsed_ - duration_, duration_) : 0.0f;
}

void Tween::captureStart(SceneObject* object) {
  started_ = true;
  if (!object) return;
  const Transform& t = object->transform();
  switch (property_) {
    case TweenProperty::WorldX: from_.x = t.position().x; break;
    case TweenProperty::WorldY: from_.x = t.position().y; break;
    case TweenProperty::WorldZ: from_.x = t.position().z; break;
    case TweenProperty::LocalX: from_.x = t.localPosition().x; break;
    case TweenProperty::LocalY: from_.x = t.localPosition().y; break;
    case TweenProperty::LocalZ: from_.x = t.localPosition().z; break;
    case TweenProperty::WorldPosition: from_ = t.position(); break;
    case TweenProperty::LocalPosition: from_ = t.localPosition(); break;
    case TweenProperty::LocalScale: from_ = t.localScale(); break;
    // from_ is left alone here: the angle is a turn on top of this rotation, not a part of it.
    case TweenProperty::LocalTurn: restRotation_ = t.localRotation(); break;
    case TweenProperty::Number:
    case TweenProperty::Vector: break;
  }
}

glm::vec3 Tween::valueAt(float fraction) const {
  // The exact ends are returned as they are: from + (to − from) · 1 can miss `to` by a rounding.
  const float eased = easedFraction(ease_, fraction);
  if (eased == 1.0f) return to_;
  if (eased == 0.0f) return from_;
  // Not clamped: from 0 to 10, an eased fraction of 0.25 gives 2.5 and one of 1.1 would give 11.
  return from_ + (to_ - from_) * eased;
}

void Tween::apply(const glm::vec3& value, SceneObject* object) {
  if (object) {
    Transform& t = object->transform();
    // The position is read afresh at each update and one axis replaced, so other code or tweens
    // may move the other two meanwhile.
    auto setWorld = [&t](int axis, float v) {
      glm::vec3 p = t.position();
      p[axis] = v;
      t.setPosition(p);
    };
    auto setLocal = [&t](int axis, float v) {
      glm::vec3 p = t.localPosition();
      p[axis] = v;
      t.setLocalPosition(p);
    };
    switch (property_) {
      case TweenProperty::WorldX: setWorld(0, value.x); break;
      case TweenProperty::WorldY: setWorld(1, value.x); break;
      case TweenProperty::WorldZ: setWorld(2, value.x); break;
      case TweenProperty::LocalX: setLocal(0, value.x); break;
      case TweenProperty::LocalY: setLocal(1, value.x); break;
      case TweenProperty::LocalZ: setLocal(2, value.x); break;
      case TweenProperty::WorldPosition: t.setPosition(value); break;
      case TweenProperty::LocalPosition: t.setLocalPosition(value); break;
      case TweenProperty::LocalScale: t.setLocalScale(value); break;
      case TweenProperty::LocalTurn:
        // Built from the rest rotation each time instead of adding small turns, so rounding does
        // not pile up. On the right, the turn is about the object's local axis.
        t.setLocalRotation(restRotation_ * glm::angleAxis(glm::radians(value.x), turnAxis_));
        break;
      case TweenProperty::Number:
      case TweenProperty::Vector: break;
    }
  }
  // The copied pointer keeps the function alive while it runs, even if it replaces the tween's
  // callback.
  if (auto onUpdate = onUpdate_) invoke("update callback", [&] { (*onUpdate)(value); });
}

// Stops exceptions at the callback, so the tween's own bookkeeping still completes. An update
// callback that throws stays set and is called again at the next update.
template <class Call>
void Tween::invoke(std::string_view what, Call&& call) const {
  try {
    call();
  } catch (const std::exception& e) {
    Log::error(fmt::format("tween {}: {} failed: {}", id_, what, e.what()));
  } catch (...) {
    Log::error(fmt::format("tween {}: {} failed", id_, what));
  }
}

void Tween::complain(std::string_view problem) const { Log::error(fmt::format("tween {}: {}", id_, problem)); }
