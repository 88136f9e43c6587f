#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "FrameStepper.h"
#include "platform/core/World.h"
#include "platform/services/Random.h"

// A bare world for the scenery behaviours: objects built as a scene would build them, frames of
// a chosen length, and templates that are plain named objects.
class SceneryFixture : public ::testing::Test, public FrameStepper {
 protected:
  SceneryFixture() : FrameStepper(world) {}

  void SetUp() override { world.seed(kSeed); }

  static TemplateRef named(const std::string& name) {
    return MakeTemplate(name, [](SceneObject&) {});
  }

  // The game's replayable stream has not been drawn from since the world was seeded.
  bool gameStreamUntouched() {
    Random fresh(kSeed);
    return world.gameRandom().nextBits() == fresh.nextBits();
  }

  static constexpr std::uint64_t kSeed = 7;
  World world;
};

// Rotation about Y of a decoration laid out unturned or turned round.
inline float headingOf(const glm::quat& q) {
  const glm::vec3 forward = q * glm::vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}
