// The landscape's cost per frame once laid out: the strip going round under a rig cruising at
// the play area's pace and every cloud drifting, with nothing made or destroyed. Goal: well
// under 0.1 ms per frame. The counters give how many shapes and triangles it hands the renderer
// (a shape drawn as its image from above is two triangles), the software renderer's main cost.
#include <benchmark/benchmark.h>

#include "content/meshes/MeshLibrary.h"
#include "content/stage/StageFile.h"
#include "content/templates/Landscape.h"
#include "platform/core/World.h"
#include "platform/rendering/MeshRenderer.h"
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
    Landscape::addTo(world, StageFile::builtIn().landscape);
  });
  world.runFrame(kFrame);  // the rows are laid out at their first activation
  const std::size_t objects = world.objectCount();
  for (auto _ : state) {
    rig->transform().translate({0.0f, 0.0f, kRigSpeed * kFrame}, Space::World);
    world.runFrame(kFrame);
  }
  if (world.objectCount() != objects) state.SkipWithError("the landscape made or destroyed objects while passing");
  state.counters["objects"] = static_cast<double>(objects);
  const std::vector<MeshRenderer*> shapes = world.find("Landscape")->getComponentsInChildren<MeshRenderer>();
  std::size_t triangles = 0;
  for (const MeshRenderer* shape : shapes) {
    const Mesh& mesh = MeshLibrary::shared().get(shape->mesh);
    triangles += mesh.fromAbove.size > 0 ? 2 : mesh.indices.size() / 3;
  }
  state.counters["shapes"] = static_cast<double>(shapes.size());
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(landscapeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
