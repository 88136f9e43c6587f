#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncLoad.h"

class World;

// The build list and scene loading. Loading replaces every root object not marked to survive
// loads with what the scene's builder makes. A background load (by index) takes a few frames;
// a load by name happens at the start of the next frame.
class SceneManager {
 public:
  using Builder = std::function<void(World&)>;
  using LoadedListener = std::function<void(int buildIndex)>;

  explicit SceneManager(World& world) : world_(world) {}

  void addScene(std::string name, Builder builder);  // next build index
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  int buildIndexOf(const std::string& name) const;  // -1 if absent
  const std::string& sceneName(int buildIndex) const;

  // The active scene's build index; -1 before any scene is loaded.
  int activeSceneIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const;

  // Null when there is no scene at that index.
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
  // Returns false when no scene has that name.
  bool loadScene(const std::string& name);
  // Loads at once, inside this call (start-up and tests).
  void loadSceneNow(int buildIndex);

  // Frames a background load spends before activation; progress climbs evenly to 0.9.
  void setLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

  void onSceneLoaded(LoadedListener listener) { listeners_.push_back(std::move(listener)); }
  // When a background load or a load by name is asked for, before anything of it happens.
  void onLoadRequested(LoadedListener listener) { requestListeners_.push_back(std::move(listener)); }

  // Called by the world once per frame, before physics steps.
  void advance();

 private:
  struct Scene {
    std::string name;
    Builder builder;
  };
  void activate(int buildIndex);

  World& world_;
  std::vector<Scene> scenes_;
  std::vector<LoadedListener> listeners_;
  std::vector<LoadedListener> requestListeners_;
  std::vector<std::shared_ptr<AsyncLoad>> loading_;
  int pendingByName_ = -1;
  int activeIndex_ = -1;
  int loadFrames_ = 3;
};
