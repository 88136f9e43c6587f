#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/TweenHandle.h"

class SceneObject;
class Tween;
enum class TweenProperty;

// Runs the world's tweens on game time: the world calls update with the scaled frame time
// after the routines, so time scale 0 holds every tween. Each tween gets its own id (a
// positive number, never 0) unless one is chosen with setId.
//
// Callbacks may start and cancel tweens, the running one included: a tween started during
// update makes its first step in the next frame, and a cancelled one is never called again.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // One coordinate of the world or local position, to `to`, over `seconds`.
  TweenHandle moveX(SceneObject& object, float to, float seconds);
  TweenHandle moveY(SceneObject& object, float to, float seconds);
  TweenHandle moveZ(SceneObject& object, float to, float seconds);
  TweenHandle moveLocalX(SceneObject& object, float to, float seconds);
  TweenHandle moveLocalY(SceneObject& object, float to, float seconds);
  TweenHandle moveLocalZ(SceneObject& object, float to, float seconds);
  TweenHandle move(SceneObject& object, const glm::vec3& to, float seconds);
  TweenHandle moveLocal(SceneObject& object, const glm::vec3& to, float seconds);
  TweenHandle scale(SceneObject& object, const glm::vec3& to, float seconds);  // local scale
  // Turns the object about an axis of its own by `degrees`, from its local rotation at start.
  TweenHandle rotateAroundLocal(SceneObject& object, const glm::vec3& axis, float degrees, float seconds);

  // A value from `from` to `to`, handed to onUpdate. With an owner, the tween counts as one of
  // the owner's (cancelAll, isTweening) and ends silently when the owner is destroyed: give the
  // object whose widgets or fields the callback writes, so that it never writes to a lost one.
  TweenHandle value(float from, float to, float seconds, std::function<void(float)> onUpdate);
  TweenHandle value(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate);
  TweenHandle value(const glm::vec3& from, const glm::vec3& to, float seconds,
                    std::function<void(const glm::vec3&)> onUpdate);
  TweenHandle value(SceneObject& owner, const glm::vec3& from, const glm::vec3& to, float seconds,
                    std::function<void(const glm::vec3&)> onUpdate);

  void cancel(int id);                        // every tween with this id
  void cancelAll(const SceneObject& object);  // every tween driving or owned by the object
  bool isTweening(const SceneObject& object) const;

  void update(float dt);

 private:
  const std::shared_ptr<Tween>& add(TweenProperty property, SceneObject* object, const glm::vec3& to, float seconds);
  TweenHandle addValue(TweenProperty property, SceneObject* owner, const glm::vec3& from, const glm::vec3& to,
                       float seconds);
  template <class Visit>
  void forEachRunning(Visit&& visit) const;
  int nextId();

  std::vector<std::shared_ptr<Tween>> running_;
  std::vector<std::shared_ptr<Tween>> added_;  // started since the last update began; joined at the next
  int lastId_ = 0;
};
