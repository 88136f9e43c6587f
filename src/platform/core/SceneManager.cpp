/*
 * Keeps scenes by build index and swaps them through one path, activate(). A request by name waits
 * in pendingByName_, requests by index queue in loading_, and advance() serves the named one
 * first. Request listeners run when a load is asked for, the others once the world has replaced
 * its scene.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"

void SceneManager::addScene(std::string name, Builder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::buildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SceneManager::sceneName(int buildIndex) const {
  return scenes_.at(static_cast<std::size_t>(buildIndex)).name;
}

const std::string& SceneManager::activeSceneName() const {
  static const std::string none;
  return activeIndex_ < 0 ? none : sceneName(activeIndex_);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return nullptr;
  for (const auto& listener : requestListeners_) listener(buildIndex);
  auto load = std::make_shared<AsyncLoad>(buildIndex);
  loading_.push_back(load);
  return load;
}

bool SceneManager::loadScene(const std::string& name) {
  const int index = buildIndexOf(name);
  if (index < 0) return false;
  for (const auto& listener : requestListeners_) listener(index);
  pendingByName_ = index;
  return true;
}

void SceneManager::loadSceneNow(int buildIndex) { activate(buildIndex); }

void SceneManager::advance() {
  if (pendingByName_ >= 0) {
    // Cleared before activating, so a loadScene() made by a builder or listener stays pending for
    // the next advance().
    const int index = std::exchange(pendingByName_, -1);
    activate(index);
  }
  // Background loads run one after another, in the order asked for.
  if (loading_.empty()) return;
  std::shared_ptr<AsyncLoad> load = loading_.front();
  // With loadFrames_ at 3, three calls report 0.3, 0.6 and 0.9, and the fourth activates.
  if (load->framesSpent_ < loadFrames_) {
    ++load->framesSpent_;
    load->progress_ = 0.9f * static_cast<float>(load->framesSpent_) / static_cast<float>(loadFrames_);
    return;
  }
  loading_.erase(loading_.begin());
  activate(load->buildIndex_);
  load->progress_ = 1.0f;
  load->done_ = true;
}

void SceneManager::activate(int buildIndex) {
  const Scene& scene = scenes_.at(static_cast<std::size_t>(buildIndex));
  // Set before the builder runs, so code there already sees the new index.
  activeIndex_ = buildIndex;
  world_.replaceScene([&] { scene.builder(world_); });
  for (const auto& listener : listeners_) listener(buildIndex);
}
