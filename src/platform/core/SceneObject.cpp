/*
 * Covers what a scene object does with its ancestors, its children and the world. Active state and
 * paths are worked out by walking the parent links at each call, so nothing here can go stale. The
 * world is told of a changed flag or a new component after the object has updated itself.
 */
#include "platform/core/SceneObject.h"

#include <fmt/format.h>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/physics/LayerMatrix.h"

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->sceneObject().activeSelf_) return false;
  }
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.refreshHierarchy(*this);
}

void SceneObject::setLayer(int layer) {
  if (!LayerMatrix::isValid(layer)) {
    throw std::out_of_range(
        fmt::format("layer {} of '{}' is outside 0..{}", layer, name_, LayerMatrix::kLayerCount - 1));
  }
  layer_ = layer;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list come before the world's notice, so the component can already be found when it
  // wakes.
  c.owner_ = this;
  components_.push_back(std::move(component));
  world_.componentAdded(c);
}

SceneObject* SceneObject::find(const std::string& path) {
  SceneObject* at = this;
  std::size_t begin = 0;
  while (at && begin <= path.size()) {
    // For "a/b" the rounds look up "a", then "b"; begin then passes the end. Among children of
    // equal name the first wins.
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string part = path.substr(begin, end - begin);
    SceneObject* next = nullptr;
    for (Transform* child : at->transform_.children()) {
      if (child->sceneObject().name_ == part) {
        next = &child->sceneObject();
        break;
      }
    }
    at = next;
    begin = end + 1;
  }
  return at;
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->sceneObject().name_ + "/" + p;
  return p;
}
