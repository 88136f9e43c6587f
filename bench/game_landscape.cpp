// The landscape's cost per frame once laid out: the strip going round under a rig cruising at
// the play area's pace and every cloud drifting, with nothing made or destroyed. Goal: well
// under 0.1 ms per frame. The counters give how many shapes it hands the renderer.
#include <benchmark/benchmark.h>

#include "content/Landscape.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"
#include "scenery/Scrolling.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRigSpeed = 3.0f;  // the play area's cruising speed

void landscapeFrame(benchmark::State& state) {
  World world;
  SceneObject* rig = nullptr;
  world.build([&] {
    rig = &world.createObject("Rig");
    rig->addComponent<Scrolling>();  // still without a run in play: the loop below carries it
    Landscape::addTo(world);
  });
  world.runFrame(kFrame);  // the rows are laid out at their first activation
  const std::size_t objects = world.objectCount();
  for (auto _ : state) {
    rig->transform().translate({0.0f, 0.0f, kRigSpeed * kFrame}, Space::World);
    world.runFrame(kFrame);
  }
  if (world.objectCount() != objects) state.SkipWithError("the landscape made or destroyed objects while passing");
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["shapes"] =
      static_cast<double>(world.find("Landscape")->getComponentsInChildren<MeshRenderer>().size());
}
BENCHMARK(landscapeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
