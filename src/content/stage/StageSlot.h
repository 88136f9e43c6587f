#pragma once

#include <memory>

#include "content/stage/Stage.h"

// The stage the challenge scene is built from: the built-in one until a stage file takes its
// place. The scene reads it each time it is built, so a stage put in takes effect at the next
// load of the scene.
class StageSlot {
 public:
  StageSlot();
  const Stage& stage() const { return *stage_; }
  void put(Stage stage);

 private:
  std::shared_ptr<const Stage> stage_;
};
