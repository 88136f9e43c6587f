#pragma once

#include <string>
#include <vector>

#include "platform/core/EngineObject.h"
#include "platform/core/Handle.h"

class SceneObject;
class Transform;
class World;

// Something attached to a scene object. The world calls its lifecycle hooks: awake once when
// its object is first active, onEnable / onDisable as it goes live (enabled and active in the
// hierarchy) or stops being live, onDestroy once at its destruction.
class Component : public EngineObject {
 public:
  Component() = default;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* getComponent() const;

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;       // onEnable called and not yet matched by onDisable
  bool destroyed_ = false;  // destruction requested; happens at the end of the frame
};

#include "platform/core/SceneObject.h"

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
