// The challenge stage's frame with 1000 bullets in the browser: the simulation alone and the
// whole frame (simulation, the 3D scene and the widgets drawn, and the GPU's work waited for),
// each frame on its own animation frame. The page reads the result from Module.benchResult.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/GlRenderer.h"
#include "app/OpenGl.h"
#include "app/UiRenderer.h"
#include "BulletStorm.h"
#include "content/meshes/MeshLibrary.h"
#include "platform/input/Input.h"
#include "web/CanvasTextRasterizer.h"

// Hands the page the result, or {"error": ...}.
EM_JS(void, benchFinished, (const char* json), { Module.benchResult = JSON.parse(UTF8ToString(json)); });

namespace {

// Runs the bullet stage on the browser's animation frames and reports mean and 95th percentile
// times as JSON. The entry point prepares a WebGL context, builds the bench and registers the
// frame callback, then returns; from there the callback alone carries the work, through a pointer
// to the shared bench. It skips the warm-up, collects the samples, stops the loop and hands over
// the result once.
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 300;

// Holds everything that must survive from one callback to the next. It is made only after a
// context is current, because its renderers draw through OpenGL.
struct Bench {
  BulletStorm stage;
  GlRenderer scene{MeshLibrary::shared(), true};
  UiRenderer widgets{std::make_unique<CanvasTextRasterizer>()};
  glm::ivec2 canvas{0};
  int frame = 0;
  std::vector<double> simulationMs;
  std::vector<double> frameMs;
};

double mean(const std::vector<double>& values) {
  double sum = 0.0;
  for (const double v : values) sum += v;
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Takes a copy because it sorts. The index is rounded down: for 300 values and a share of 0.95,
// 0.95 × 299 = 284.05 picks index 284, the 285th smallest.
double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void step(void* data) {
  Bench& bench = *static_cast<Bench*>(data);
  const double start = emscripten_get_now();
  bench.stage.frame_();
  const double simulated = emscripten_get_now();
  bench.scene.draw(bench.stage.world(), bench.canvas);
  bench.widgets.draw(bench.stage.world(), bench.canvas);
  // Without this wait the clock could stop when the drawing commands were issued, not when they
  // were carried out.
  glFinish();
  const double drawn = emscripten_get_now();
  // Frames 1 to 30 are dropped; frames 31 to 330 are recorded, and the last of them goes on to the
  // report.
  if (++bench.frame <= kWarmUpFrames) return;
  bench.simulationMs.push_back(simulated - start);
  bench.frameMs.push_back(drawn - start);
  if (bench.frame < kWarmUpFrames + kMeasuredFrames) return;
  emscripten_cancel_main_loop();
  // Doubled braces are literal braces to fmt. The bullet count is the one at the end, not an
  // average.
  const std::string json =
      fmt::format(R"({{"frames": {}, "bulletsInFlight": {}, "simulationMs": {:.3f}, "frameMs": {:.3f},)"
                  R"( "frameMs95": {:.3f}}})",
                  bench.frameMs.size(), bench.stage.inFlight(), mean(bench.simulationMs), mean(bench.frameMs),
                  percentile(bench.frameMs, 0.95));
  benchFinished(json.c_str());
}

}  // namespace

int main() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  // Emscripten signals a failed creation with a handle that is zero or negative.
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    benchFinished(R"({"error": "no WebGL 2"})");
    return 1;
  }
  try {
    auto* bench = new Bench;  // lives as long as the page
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    // The drawing buffer is sized in device pixels: 400 × 800 CSS pixels at a ratio of 2.5 become
    // 1000 × 2000.
    bench->canvas = {static_cast<int>(width * ratio), static_cast<int>(height * ratio)};
    emscripten_set_canvas_element_size("#canvas", bench->canvas.x, bench->canvas.y);
    bench->stage.world().input().setScreenSize(bench->canvas.x, bench->canvas.y);
    // A rate of 0 follows the browser's animation frames. With the last argument false the call
    // returns at once, so the bench cannot be a local variable, and the catch below does not cover
    // later frames.
    emscripten_set_main_loop_arg(&step, bench, 0, EM_FALSE);
  } catch (const std::exception& e) {
    benchFinished(nlohmann::json{{"error", e.what()}}.dump().c_str());
    return 1;
  }
  return 0;
}
