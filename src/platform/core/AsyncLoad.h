#pragma once

// The handle of a scene loading in the background. Progress climbs to 0.9 while loading,
// then the scene is activated and the load is done (progress 1).
class AsyncLoad {
 public:
  explicit AsyncLoad(int buildIndex) : buildIndex_(buildIndex) {}
  int buildIndex() const { return buildIndex_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class SceneManager;
  int buildIndex_;
  float progress_ = 0.0f;
  bool done_ = false;
  int framesSpent_ = 0;
};
