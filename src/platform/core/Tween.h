#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ease.h"
#include "platform/core/Handle.h"

class SceneObject;

// What a tween drives. Number and Vector only hand their value to the update callback; the
// others set one coordinate or the whole of an object's position, its local scale, or its
// turn about one of its own axes (a number of degrees).
enum class TweenProperty {
  Number,
  Vector,
  WorldX,
  WorldY,
  WorldZ,
  LocalX,
  LocalY,
  LocalZ,
  WorldPosition,
  LocalPosition,
  LocalScale,
  LocalTurn,
};

// One running tween. It captures its start value on its first update (after any delay), so
// that it starts from wherever the object is by then, and while it runs it owns the property
// it drives. Its last update of each cycle sets exactly the cycle's end value (the target, or
// the start value for the Shake ease); a cancelled tween, or one whose object has gone, stops
// without any further call.
class Tween {
 public:
  static constexpr int kForever = -1;

  // `object` is the object driven, or that a Number or Vector tween belongs to (null for none).
  Tween(int id, TweenProperty property, Handle<SceneObject> object, const glm::vec3& to, float seconds);

  int id() const { return id_; }
  bool ended() const;
  bool belongsTo(const SceneObject& object) const;
  bool drivesNumber() const;

  void setId(int id) { id_ = id; }
  void setEase(Ease ease) { ease_ = ease; }
  void setDelay(float seconds);
  void setCycles(int cycles);
  void setStart(const glm::vec3& from);
  void setTurnAxis(const glm::vec3& axis);
  void setTarget(float to);
  void setTarget(const glm::vec3& to);
  void setOnUpdate(std::function<void(float)> onUpdate);
  void setOnUpdate(std::function<void(const glm::vec3&)> onUpdate);
  void setOnComplete(std::function<void()> onComplete);
  void cancel() { ended_ = true; }

  // Moves the tween on by dt seconds of game time: sets the new value, calls back, and at
  // the end of its last cycle calls the completion callback once.
  void advance(float dt);

 private:
  void captureStart(SceneObject* object);
  glm::vec3 valueAt(float fraction) const;
  void apply(const glm::vec3& value, SceneObject* object);
  template <class Call>
  void invoke(std::string_view what, Call&& call) const;
  void complain(std::string_view problem) const;

  int id_;
  TweenProperty property_;
  Handle<SceneObject> object_;
  bool hasObject_;
  glm::vec3 from_{0.0f};
  glm::vec3 to_;
  glm::vec3 turnAxis_{0.0f, 0.0f, 1.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool started_ = false;
  float duration_;
  float elapsed_ = 0.0f;
  float delay_ = 0.0f;
  Ease ease_ = Ease::Linear;
  int cyclesLeft_ = 1;
  bool ended_ = false;
  // Shared so that a callback which replaces its own tween's callbacks finishes its run safely.
  std::shared_ptr<const std::function<void(const glm::vec3&)>> onUpdate_;
  std::shared_ptr<const std::function<void()>> onComplete_;
};
