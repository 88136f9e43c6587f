#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/EngineObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

class Component;
class World;

// A node of the scene: name, tag, layer, active flag, transform, and owned components.
// Aligned to a cache line: physics and behaviours visit thousands of them every step.
class alignas(64) SceneObject : public EngineObject {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31; others are an authoring mistake and throw

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Adds a component; on a live object it gets awake and onEnable before this returns.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned));
    return component;
  }

  // The first component of type T (derived types count), in component order.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  // On this object and its active descendants, depth first; the first found.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A child by name, or a path of names separated by '/'; nullptr if there is none.
  SceneObject* find(const std::string& path);
  std::string path() const;  // names from the root, separated by '/'

 private:
  friend class World;
  void attach(std::unique_ptr<Component> component);

  // What every frame reads comes first, so that with the alignment it fills two cache lines.
  World& world_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool survivesLoads_ = false;
  bool destroyed_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::string name_;
  std::string tag_ = "Untagged";
};

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = getComponent<T>()) return own;
  for (Transform* child : transform_.children()) {
    if (T* found = child->sceneObject().getComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy()) return found;
  auto own = getComponents<T>();
  found.insert(found.end(), own.begin(), own.end());
  for (Transform* child : transform_.children()) {
    auto more = child->sceneObject().getComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->sceneObject().getComponent<T>()) return found;
  }
  return nullptr;
}

#include "platform/core/Component.h"
