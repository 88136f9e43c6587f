#include "app/WindowedFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <memory>

#include "app/DebugView.h"
#include "content/DemoScene.h"
#include "content/Game.h"
#include "platform/AudioSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/StateReport.h"
#include "platform/World.h"

namespace {

constexpr int kWindowWidth = 540;  // a portrait phone at half size
constexpr int kWindowHeight = 960;
constexpr float kLongestFrame = 0.1f;      // seconds; after a stall the game resumes, it does not leap
constexpr Uint32 kShortestFrameMs = 16;    // about 60 frames a second where vsync does not hold the loop
constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMs = 150;          // a phone's short vibration

struct SdlSession {
  ~SdlSession() { SDL_Quit(); }
};

constexpr int kRunFailed = 1;
constexpr int kRefused = 2;  // the options asked for something the game does not have

int fail(const std::string& what, int status = kRunFailed) {
  fmt::print(stderr, "skyraid: {}\n", what);
  return status;
}

}  // namespace

int WindowedFrontEnd::run(const FrontEndOptions& options) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");  // the mouse is finger 0
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and touches are not echoed as a mouse
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(fmt::format("cannot open a window ({}); run with --headless to play without one", SDL_GetError()));
  }
  const SdlSession session;
  // Without a usable display SDL may settle on a driver that shows nothing; a player would be
  // left with an invisible game. Those drivers are only for whoever asks for them by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen)) {
    return fail("no display could be opened; run with --headless to play without one");
  }
  const std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
      SDL_CreateWindow("skyraid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                       SDL_WINDOW_RESIZABLE),
      &SDL_DestroyWindow);
  if (!window) {
    return fail(fmt::format("cannot open a window ({}); run with --headless to play without one", SDL_GetError()));
  }
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC), &SDL_DestroyRenderer);
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer) return fail(fmt::format("cannot draw into the window: {}", SDL_GetError()));

  try {
    if (!options.logFile.empty() && !Log::setFile(options.logFile)) {
      return fail(fmt::format("cannot open log file \"{}\"", options.logFile), kRefused);
    }
    World world;  // gone before the SDL session ends, audio device first
    world.seed(options.seed);
    world.dataFolder().setPath(options.dataDir);
    world.audio().openDevice();
    StateReport report;  // a window reports nothing, but the game registers its sections anyway
    Game::install(world, report);
    const int scene = options.demo ? world.scenes().buildIndexOf(DemoScene::kName) : options.scene;
    if (scene < 0 || scene >= world.scenes().sceneCount()) {
      return fail(fmt::format("there is no scene with build index {} (the game has {})", scene,
                              world.scenes().sceneCount()),
                  kRefused);
    }
    DebugView view(*renderer);
    WindowedFrontEnd frontEnd(world, *window, view);
    frontEnd.updateScreenSize();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::info(fmt::format("No gamepad support: {}", SDL_GetError()));  // the game plays without one
    }
    world.scenes().loadSceneNow(scene);
    frontEnd.loop();
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return 0;
}

void WindowedFrontEnd::loop() {
  world_.vibration().setRumble([this] {
    if (gamepad_) SDL_GameControllerRumble(gamepad_, kRumbleStrength, kRumbleStrength, kRumbleMs);
  });
  world_.setRenderer([this](World& world) {
    view_.draw(world);
    if (screenshotWanted_) saveScreenshot();  // before presenting: the back buffer is what was drawn
    screenshotWanted_ = false;
  });
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!world_.quitRequested()) {
    const Uint32 frameStart = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto seconds = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    world_.runFrame(std::clamp(seconds, 0.0f, kLongestFrame));
    SDL_RenderPresent(SDL_GetRenderer(&window_));
    const Uint32 spent = SDL_GetTicks() - frameStart;
    if (spent < kShortestFrameMs) SDL_Delay(kShortestFrameMs - spent);
  }
  world_.setRenderer(nullptr);
  world_.vibration().setRumble(nullptr);
  if (gamepad_) SDL_GameControllerClose(gamepad_);
  gamepad_ = nullptr;
}

void WindowedFrontEnd::handle(const SDL_Event& event) {
  Input& input = world_.input();
  switch (event.type) {
    case SDL_QUIT:
      world_.quit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) world_.quit();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelFingers();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(event.tfinger);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F12 && !event.key.repeat) screenshotWanted_ = true;
      if (const auto key = keyOf(event.key.keysym.sym)) input.keyDown(*key);
      break;
    case SDL_KEYUP:
      if (const auto key = keyOf(event.key.keysym.sym)) input.keyUp(*key);
      break;
    case SDL_TEXTINPUT:
      input.typeText(event.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      gamepadAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      gamepadRemoved(event.cdevice.which);
      break;
    default:
      break;
  }
}

void WindowedFrontEnd::handleFinger(const SDL_TouchFingerEvent& e) {
  const auto held = std::find_if(fingers_.begin(), fingers_.end(), [&](const std::optional<HeldFinger>& f) {
    return f && f->device == e.touchId && f->finger == e.fingerId;
  });
  int id = static_cast<int>(held - fingers_.begin());
  if (e.type == SDL_FINGERDOWN && held == fingers_.end()) {
    const auto free = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    id = static_cast<int>(free - fingers_.begin());
    if (free == fingers_.end()) fingers_.emplace_back();
    fingers_[static_cast<std::size_t>(id)] = HeldFinger{e.touchId, e.fingerId};
  } else if (held == fingers_.end()) {
    return;  // a finger that went down before the window had focus
  }
  // SDL gives positions as fractions of the window from its top; the game counts pixels from the bottom.
  const float x = e.x * static_cast<float>(screen_.x);
  const float y = (1.0f - e.y) * static_cast<float>(screen_.y);
  Input& input = world_.input();
  if (e.type == SDL_FINGERDOWN) {
    input.fingerDown(id, x, y);
  } else if (e.type == SDL_FINGERMOTION) {
    input.fingerMove(id, x, y);
  } else {
    input.fingerUp(id, x, y);
    fingers_[static_cast<std::size_t>(id)].reset();
  }
}

void WindowedFrontEnd::cancelFingers() {
  for (std::size_t id = 0; id < fingers_.size(); ++id) {
    if (fingers_[id]) world_.input().fingerCancel(static_cast<int>(id));
  }
  fingers_.clear();
}

void WindowedFrontEnd::gamepadAdded(int deviceIndex) {
  if (gamepad_) return;  // one rumbles; the rest stay closed
  gamepad_ = SDL_GameControllerOpen(deviceIndex);
  if (!gamepad_) return;
  const char* name = SDL_GameControllerName(gamepad_);
  Log::info(fmt::format("Gamepad: {}", name ? name : "unnamed"));
}

void WindowedFrontEnd::gamepadRemoved(SDL_JoystickID instance) {
  if (!gamepad_ || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) != instance) return;
  SDL_GameControllerClose(gamepad_);
  gamepad_ = nullptr;
}

void WindowedFrontEnd::updateScreenSize() {
  SDL_GetRendererOutputSize(SDL_GetRenderer(&window_), &screen_.x, &screen_.y);
  world_.input().setScreenSize(screen_.x, screen_.y);
}

void WindowedFrontEnd::saveScreenshot() {
  const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::chrono::system_clock::to_time_t(
                                                           std::chrono::system_clock::now())));
  std::string error;
  try {
    const std::string path = fmt::format("{}/screenshot-{}-{}.bmp", world_.dataFolder().path(), stamp,
                                         world_.time().frameCount());
    if (view_.saveScreenshot(path, error)) {
      Log::info(fmt::format("Screenshot saved to {}", path));
      return;
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  Log::error(fmt::format("Screenshot not saved: {}", error));
}

std::optional<Key> WindowedFrontEnd::keyOf(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}
