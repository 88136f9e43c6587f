#include "content/demo/DemoDirector.h"

#include <fmt/format.h>

#include "content/demo/DemoMover.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

namespace {
constexpr float kSpawnZ = -8.0f;  // just below the bottom edge of the view
}  // namespace

void DemoDirector::start() {
  if (Button* button = burstButton_.get()) {
    button->onClick.addListener(*this, [this] {
      ++clicks_;
      for (int i = 0; i < settings_.burstSize; ++i) spawn();
      Log::info(fmt::format("demo: burst of {} movers", settings_.burstSize));
    });
  }
  startRoutine(spawnEvery());
}

void DemoDirector::update() {
  if (Text* counter = counter_.get()) {
    counter->setText(
        fmt::format("spawned {}  alive {}  through the gate {}", spawned_, spawned_ - destroyed_, passedGate_));
  }
}

Routine DemoDirector::spawnEvery() {
  while (true) {
    co_await WaitForSeconds{settings_.spawnInterval};
    spawn();
  }
}

void DemoDirector::spawn() {
  // Spread the movers across the bottom of the view, from the game's own random stream.
  const float x = lastSpawnX_ = world().gameRandom().range(-4.0f, 4.0f);
  SceneObject& made = world().instantiate(*mover_, {x, 0.0f, kSpawnZ}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
  if (auto* mover = made.getComponent<DemoMover>()) mover->setDirector(*this);  // before its first frame
  ++spawned_;
}
