// The window's costs: CPU time of one rendered frame (simulation plus draw submission) with a
// thousand bullets in flight; and, running the real program, the time from process start to
// the first presented frame, resident memory after a minute of play, and CPU use at the start
// menu. Goals: under 4 ms of CPU per frame; under 300 ms to the first frame under xvfb-run;
// under 110 MB resident after 60 s; under 0.3 CPU-seconds per second at the menu; at the menu
// after 10 s, less resident memory than Debian's chromium-bsu at its menu, measured beside it.
// The program benchmarks need a display (run under `xvfb-run -a`) and the skyraid program
// built in the same build folder.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "app/GlRenderer.h"
#include "content/meshes/MeshLibrary.h"
#include "content/templates/ExplosionLook.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"

namespace {

constexpr int kBulletLayer = 8;

void frameWith1000Bullets(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "4", 0);  // as the window runs Mesa's software renderer
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    state.SkipWithError(SDL_GetError());
    SDL_Quit();
    return;
  }
  SDL_GL_SetSwapInterval(0);  // measure the work, not the wait for the display
  {
    World world;
    world.physics().setLayerCollision(kBulletLayer, kBulletLayer, false);
    SceneObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.0f, 15.0f, 0.0f});
    camera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    camera.addComponent<Camera>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-5.0f, 5.0f);
    std::uniform_real_distribution<float> z(-9.0f, 9.0f);
    for (int i = 0; i < 1000; ++i) {
      SceneObject& bullet = world.createObject("bullet");
      bullet.setLayer(kBulletLayer);
      bullet.transform().setPosition({x(random), 0.0f, z(random)});
      bullet.transform().setLocalScale(glm::vec3(0.3f));
      auto& look = bullet.addComponent<MeshRenderer>(std::vector<Material>{{"bullet", {1.0f, 0.9f, 0.5f, 1.0f}}});
      look.mesh = MeshLibrary::kBulletMeshes[static_cast<std::size_t>(i) % MeshLibrary::kBulletMeshes.size()];
      bullet.addComponent<SphereCollider>().setRadius(0.5f);
      bullet.addComponent<Rigidbody>().setVelocity({0.0f, 0.0f, (i % 2 ? 1.0f : -1.0f) * 0.5f});
    }
    // Argument 2 adds a dozen monster explosions going off over and over, two every 5 frames.
    std::vector<SceneObject*> blasts;
    if (state.range(0) == 2) {
      for (int i = 0; i < 12; ++i) {
        SceneObject& blast = ExplosionLook::build(world, nullptr, {1.5f, "", 0.0f});
        blast.transform().setPosition({x(random), 0.0f, z(random)});
        blasts.push_back(&blast);
      }
    }
    GlRenderer renderer(MeshLibrary::shared(), false);
    // Argument 0: the simulation alone, for comparison; 1: simulation, drawing and the swap.
    if (state.range(0) >= 1) world.setRenderer([&](World& w) { renderer.draw(w, {540, 960}); });
    std::size_t frame = 0;
    for (auto _ : state) {
      if (!blasts.empty() && ++frame % 5 == 0) {
        for (std::size_t i = 0; i < 2; ++i) {
          SceneObject& blast = *blasts[(frame / 5 * 2 + i) % blasts.size()];
          blast.setActive(false);
          blast.setActive(true);
        }
      }
      world.runFrame(1.0f / 60.0f);
      SDL_GL_SwapWindow(window);
    }
    state.counters["draw_calls"] = static_cast<double>(renderer.lastFrame().drawCalls);
    state.counters["instances"] = static_cast<double>(renderer.lastFrame().instances);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(frameWith1000Bullets)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Arg(2);

std::string program() {
  return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "skyraid").string();
}

// Starts `command` (a shell line), its output in `log`.
pid_t startCommand(const std::string& command, const std::string& log) {
  const std::string line = "exec " + command + " >'" + log + "' 2>&1";
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Starts the program with `arguments` (whitespace-separated), its output in `log`.
pid_t start(const std::string& arguments, const std::string& log) {
  return startCommand("'" + program() + "' " + arguments, log);
}

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double residentMegabytes(pid_t pid) {
  std::istringstream status(read("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

double cpuSeconds(pid_t pid) {
  const std::string stat = read("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double ticks = 0.0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stod(field);  // utime, stime
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool haveDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") || std::getenv("SDL_VIDEODRIVER")) return true;
  state.SkipWithError("needs a display: run under xvfb-run -a");
  return false;
}

// The median of the runs, as the machine's load makes single starts vary by tens of milliseconds.
// The screenshot that ends a run is taken of the second frame, so that writing it is no part of
// the first.
void startToFirstFrame(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  const std::string folder = std::filesystem::temp_directory_path() / "skyraid_bench_start";
  std::filesystem::create_directories(folder);
  std::vector<double> measured;
  for (auto _ : state) {
    const pid_t pid = start("--data-dir '" + folder + "' --screenshot 2 '" + folder + "/first.png'", folder + "/log");
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string log = read(folder + "/log");
    const auto at = log.find("First frame presented ");
    if (at == std::string::npos) {
      state.SkipWithError("the program did not present a frame");
      return;
    }
    measured.push_back(std::stod(log.substr(at + 22)));
  }
  std::sort(measured.begin(), measured.end());
  state.counters["first_frame_ms"] = measured[measured.size() / 2];
  state.counters["first_frame_ms_max"] = measured.back();
}
BENCHMARK(startToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(9);

// Runs `command` for `seconds` and samples its resident memory and CPU time just before the end.
void runCommandFor(benchmark::State& state, const std::string& command, double seconds) {
  if (!haveDisplay(state)) return;
  const std::string folder = std::filesystem::temp_directory_path() / "skyraid_bench_run";
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = startCommand(command, folder + "/log");
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["resident_mb"] = residentMegabytes(pid);
    state.counters["cpu_per_wall_second"] = cpuSeconds(pid) / wall;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

void runFor(benchmark::State& state, const std::string& arguments, double seconds) {
  const std::string folder = std::filesystem::temp_directory_path() / "skyraid_bench_run";
  runCommandFor(state, "'" + program() + "' --data-dir '" + folder + "' " + arguments, seconds);
}

void startMenu(benchmark::State& state) { runFor(state, "--scene 0", 10.0); }
BENCHMARK(startMenu)->Unit(benchmark::kSecond)->Iterations(1);

// The yardstick for memory: Debian's chromium-bsu (another shooter on the same GL driver) at
// its own menu after as long, in the same run; skipped where it is not installed.
void chromiumBsuMenu(benchmark::State& state) {
  constexpr const char* kReference = "/usr/games/chromium-bsu";
  if (access(kReference, X_OK) != 0) {
    state.SkipWithError("chromium-bsu is not installed (apt-get install chromium-bsu)");
    return;
  }
  runCommandFor(state, kReference, 10.0);
}
BENCHMARK(chromiumBsuMenu)->Unit(benchmark::kSecond)->Iterations(1);

void minuteOfPlay(benchmark::State& state) { runFor(state, "--scene 2", 60.0); }
BENCHMARK(minuteOfPlay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
