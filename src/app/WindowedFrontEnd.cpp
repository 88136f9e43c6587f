#include "app/WindowedFrontEnd.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <exception>
#include <filesystem>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/DesktopId.h"
#include "app/FramePacer.h"
#include "app/GlRenderer.h"
#include "app/IconPainter.h"
#include "app/Letterbox.h"
#include "app/LeftoverTempFiles.h"
#include "app/PngWriter.h"
#include "app/ReplayCaption.h"
#include "app/ReplayWatch.h"
#include "app/SystemLanguage.h"
#include "app/TtfTextRasterizer.h"
#include "app/UiRenderer.h"
#include "app/WindowFit.h"
#include "autopilot/AttractMode.h"
#include "autopilot/Autopilot.h"
#include "content/demo/DemoScene.h"
#include "content/meshes/MeshLibrary.h"
#include "content/scenes/Game.h"
#include "content/stage/StageSlot.h"
#include "content/sound/SoundLibrary.h"
#include "flow/PauseRequest.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"
#include "platform/services/StateReport.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayWatchRequest.h"

namespace {

constexpr float kLongestFrame = 0.1f;  // seconds; after a stall the game resumes, it does not leap
constexpr int kFallbackRefreshRate = 60;
constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMs = 150;  // a phone's short vibration

constexpr double kQuietSeekSeconds = 0.25;  // a replay's seek shows its progress once it takes longer

struct SdlSession {
  ~SdlSession() { SDL_Quit(); }
};

constexpr int kRunFailed = 1;
constexpr int kRefused = 2;  // the options asked for something the game does not have

int fail(const std::string& what, int status = kRunFailed) {
  fmt::print(stderr, "skyraid: {}\n", what);
  return status;
}

std::string noWindow(const std::string& why) {
  return fmt::format("cannot open a window ({}); run with --headless to play without one", why);
}

// Seconds since the kernel started this process (so the dynamic loader's time counts too);
// 0 when that cannot be read.
double secondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto afterName = text.rfind(')');
  if (afterName == std::string::npos) return 0.0;
  std::istringstream fields(text.substr(afterName + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0.0;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double started = static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

// The window's icon, for desktops that take it from the window (one started from a build
// folder has no .desktop entry); drawn at one size, which the desktop scales.
void showIcon(SDL_Window& window) {
  constexpr int kIconSize = 64;
  std::vector<std::uint8_t> rgba = IconPainter::paint(kIconSize);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;  // without an icon it is still the game
  SDL_SetWindowIcon(&window, icon);
  SDL_FreeSurface(icon);
}

// Where the window stands and how large, beside the area it was fitted to: a first window that
// opens partly off the screen shows here.
void logPlacement(SDL_Window& window, const WindowFit::Area& usable) {
  glm::ivec2 at;
  glm::ivec2 size;
  SDL_GetWindowPosition(&window, &at.x, &at.y);
  SDL_GetWindowSize(&window, &size.x, &size.y);
  Log::info(fmt::format("Window of {}x{} at {},{}, on a display area of {}x{} at {},{}", size.x, size.y, at.x, at.y,
                        usable.size.x, usable.size.y, usable.origin.x, usable.origin.y));
}

// An OpenGL 3.3 core context, else OpenGL ES 3.0 (the same shaders serve both).
SDL_GLContext createContext(SDL_Window& window, bool& openGlEs) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  if (SDL_GLContext context = SDL_GL_CreateContext(&window)) {
    openGlEs = false;
    return context;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  openGlEs = true;
  return SDL_GL_CreateContext(&window);
}

}  // namespace

int WindowedFrontEnd::run(const FrontEndOptions& options) {
  std::optional<EncodedReplay> replay;
  if (!options.replayFile.empty()) {
    try {
      replay.emplace(ReplayFile::readForPlayback(options.replayFile));  // refused before anything is touched
    } catch (const ReplayError& e) {
      return fail(e.what(), kRefused);
    }
  }
  // A stage file with problems is refused before a window opens.
  const auto stage = std::make_shared<StageSlot>();
  if (!options.stageFile.empty() && !StageReload::load(options.stageFile, *stage, std::cerr)) return kRefused;
  // The menu's sounds, while the window opens, off the way to the first frame.
  SoundLibrary::synthesizeInBackground(SoundLibrary::Part::Menu);
  // Mesa's software renderer starts a thread per core; at a phone-sized window more than four
  // cost more CPU in handing work around than they save (a menu would use twice the CPU it needs).
  // Only that renderer reads this, and a value the user set wins.
  setenv("LP_NUM_THREADS", "4", 0);
  // The window's class is the .desktop entry's name, which is how a desktop finds the name and
  // icon to show for the window; as above, a value the user set wins.
  setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");  // the mouse is finger 0
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and touches are not echoed as a mouse
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(noWindow(SDL_GetError()));
  const SdlSession session;
  // Without a usable display SDL may settle on a driver that shows nothing; a player would be
  // left with an invisible game. Those drivers are only for whoever asks for them by name
  // (the offscreen one draws for real: screenshots without a display).
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(chosen && *chosen)) {
    return fail("no display could be opened; run with --headless to play without one");
  }
  Settings settings;
  if (replay) {
    // A replay is watched at the size it was played at, and leaves the player's settings alone.
    settings.windowSize = replay->header.screenSize;
    settings.clamp();
  } else {
    try {
      DataFolder folder;
      folder.setPath(options.dataDir);
      LeftoverTempFiles::removeIn(folder.path());
      settings = Settings::load(folder.path());
    } catch (const std::exception& e) {
      Log::error(fmt::format("Settings not read, using the defaults: {}", e.what()));
    }
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The first display's area for windows, less its panels and docks where the system says.
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return fail(noWindow(SDL_GetError()));
  const WindowFit::Area usable{{bounds.x, bounds.y}, {bounds.w, bounds.h}};
  // A size given on the command line is the window's, as asked (screenshots of a chosen size),
  // and in a window, not fullscreen.
  if (options.screen) settings.preferences.fullscreen = false;
  const WindowFit::Area frame = options.screen
                                    ? WindowFit::exactly(usable, {options.screen->first, options.screen->second})
                                    : WindowFit::on(usable, settings.windowSize);
  const std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
      SDL_CreateWindow("skyraid", frame.origin.x, frame.origin.y, frame.size.x, frame.size.y,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                           (settings.preferences.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)),
      &SDL_DestroyWindow);
  if (!window) return fail(noWindow(SDL_GetError()));
  showIcon(*window);
  bool openGlEs = false;
  const std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context(createContext(*window, openGlEs),
                                                                       &SDL_GL_DeleteContext);
  if (!context) {
    return fail(fmt::format("cannot draw into the window: neither OpenGL 3.3 nor OpenGL ES 3.0 is available ({})",
                            SDL_GetError()));
  }
  if (SDL_GL_SetSwapInterval(1) != 0) {
    Log::info("No vsync: frames are held to the display rate by the game");
  }

  try {
    if (!options.logFile.empty() && !Log::setFile(options.logFile)) {
      return fail(fmt::format("cannot open log file \"{}\"", options.logFile), kRefused);
    }
    std::optional<InputScriptPlayer> script;
    if (!options.inputScript.empty()) {
      try {
        script.emplace(InputScript::load(options.inputScript, 1.0 / kFallbackRefreshRate));
      } catch (const InputScriptError& e) {
        return fail(e.what(), kRefused);
      }
      // The window follows a scripted resize as it follows the player's.
      script->setResize([&resized = *window](int width, int height) { SDL_SetWindowSize(&resized, width, height); });
    }
    logPlacement(*window, usable);
    if (replay) return watchReplayFile(std::move(*replay), *window, openGlEs, options, settings, frame.size, script);
    World world;  // gone before the SDL session ends, audio device first
    world.seed(options.seed);
    world.dataFolder().setPath(options.dataDir);
    StateReport report;  // a window reports nothing, but the game registers its sections anyway
    Game::install(world, report, stage);
    const int scene = options.demo ? world.scenes().buildIndexOf(DemoScene::kName) : options.scene;
    if (scene < 0 || scene >= world.scenes().sceneCount()) {
      return fail(
          fmt::format("there is no scene with build index {} (the game has {})", scene, world.scenes().sceneCount()),
          kRefused);
    }
    GlRenderer sceneRenderer(MeshLibrary::shared(), openGlEs);
    UiRenderer widgetRenderer(std::make_unique<TtfTextRasterizer>());
    WindowedFrontEnd frontEnd(world, *window, Drawing{sceneRenderer, widgetRenderer}, options, settings, frame.size);
    frontEnd.updateScreenSize();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::info(fmt::format("No gamepad support: {}", SDL_GetError()));  // the game plays without one
    }
    if (options.autopilot) {
      Autopilot::addTo(world);
    } else {
      AttractMode::addTo(world);
    }
    frontEnd.recorder_.emplace(world);
    Game::start(world, scene);
    if (!options.stageFile.empty()) {
      frontEnd.stageReload_.emplace(options.stageFile, stage, options.seed, options.fromSeconds);
    }
    StageReload::flyInto(world, options.fromSeconds, frontEnd.undrawnFrames(script));  // the loop draws from here
    return frontEnd.loop(script);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

// A recorded run in the window, in a world of its own that a seek may build again.
int WindowedFrontEnd::watchReplayFile(EncodedReplay replay, SDL_Window& window, bool openGlEs,
                                      const FrontEndOptions& options, const Settings& settings, glm::ivec2 windowSize,
                                      std::optional<InputScriptPlayer>& script) {
  const Language language = settings.language.value_or(SystemLanguage::fromEnvironment());
  std::optional<ReplayWatch> watch;
  try {
    watch.emplace(std::move(replay), options.seed, options.dataDir, language);
  } catch (const ReplayError& e) {
    return fail(fmt::format("cannot play replay \"{}\": {}", options.replayFile, e.what()), kRefused);
  }
  const ReplayCaption caption(watch->replay(), watch->world().scenes().sceneName(watch->replay().sceneIndex),
                              std::filesystem::path(options.replayFile).filename().string(), language);
  SDL_SetWindowTitle(&window, caption.title().c_str());
  GlRenderer sceneRenderer(MeshLibrary::shared(), openGlEs);
  UiRenderer widgetRenderer(std::make_unique<TtfTextRasterizer>());
  WindowedFrontEnd frontEnd(watch->world(), window, Drawing{sceneRenderer, widgetRenderer}, options, settings,
                            windowSize);
  frontEnd.watch_ = &*watch;
  frontEnd.replay_.emplace(*watch, caption);
  frontEnd.updateScreenSize();
  return frontEnd.loop(script);
}

int WindowedFrontEnd::loop(std::optional<InputScriptPlayer>& script) {
  world_.vibration().setRumble([this] {
    if (SDL_GameController* pad = gamepads_.rumblePad()) {
      SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, kRumbleMs);
    }
  });
  // A replay's frames are drawn once each displayed frame, however many it plays.
  if (!replay_) world_.setRenderer([this](World&) { render(); });
  if (!settings_.language) settings_.preferences.language = SystemLanguage::fromEnvironment();
  if (!replay_) settings_.keepWith(world_, world_.dataFolder().path(), [this] { applyFullscreen(); });
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto seconds = [&](Uint64 from, Uint64 to) { return static_cast<double>(to - from) / ticksPerSecond; };
  Uint64 last = SDL_GetPerformanceCounter();
  FramePacer pacer;
  bool presented = false;
  while (!world_.quitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frameSeconds = seconds(last, now);
    last = now;
    double period = framePeriod();
    if (replay_) {
      if (const std::optional<double> moment = replay_->takeSeek()) seekReplay(*moment);
      // At the pace it was played; paused or over, the last frame stays up at the display's rate.
      period = replay_->playDisplayFrame().value_or(period);
      render();
    } else {
      gamepads_.update();
      if (stageReload_) {
        stageReload_->poll(world_, undrawnFrames(script));
        world_.setRenderer([this](World&) { render(); });
      }
      if (script) script->runActionsFor(world_, world_.time().frameCount() + 1);
      // In tenths of a millisecond, a form a replay keeps in a byte or two.
      const float clamped = std::clamp(static_cast<float>(frameSeconds), 0.0f, kLongestFrame);
      recorder_->runFrame(static_cast<float>(static_cast<double>(std::llround(clamped * 1e4)) / 1e4));
      if (ReplayWatchRequest::take()) {
        watchReplay();
        last = SDL_GetPerformanceCounter();  // the time spent watching is no frame of the run
      }
    }
    updateTextInput();
    if (presentPending_) SDL_GL_SwapWindow(&window_);
    if (!presented) {
      presented = true;
      Log::info(fmt::format("First frame presented {:.0f} ms after the process started",
                            secondsSinceProcessStart() * 1000.0));
      // Only now: trying the audio drivers can take a tenth of a second where there is no sound
      // card. Until then the mixer runs silently in the frame loop, and its clock goes on.
      if (!replay_) world_.audio().openDevice(SdlAudioDevice::drivers());
#ifdef __GLIBC__
      malloc_trim(0);  // the heap pages that starting up freed (shader builds, the first texts): 0.4 MB
#endif
    } else {
      ++pace_.frames;
      pace_.totalSeconds += frameSeconds;
      pace_.slowestSeconds = std::max(pace_.slowestSeconds, frameSeconds);
    }
    if (replay_) followReplaySound();
    // Hold the loop to the display's rate (a replay to its own); with vsync the swap has
    // already waited, and this sleeps little or not at all.
    const Uint64 wait = pacer.waitAfterFrame(SDL_GetPerformanceCounter(), static_cast<Uint64>(period * ticksPerSecond));
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds(0, wait)));
  }
  world_.setRenderer(nullptr);
  world_.vibration().setRumble(nullptr);
  if (recorder_) recorder_->finish();
  if (!replay_) saveSettings();
  if (script && script->failedClicks() > 0) return kRunFailed;
  return screenshotFailed_ ? kRunFailed : 0;
}

StageReload::FrameRunner WindowedFrontEnd::undrawnFrames(std::optional<InputScriptPlayer>& script) {
  return [this, &script](float seconds) {
    world_.setRenderer(nullptr);
    if (script) script->runActionsFor(world_, world_.time().frameCount() + 1);
    recorder_->runFrame(seconds);
  };
}

// A minimized window is not drawn into: the game goes on at the display's rate, but the
// renderer costs nothing.
bool WindowedFrontEnd::shown() const {
  return (SDL_GetWindowFlags(&window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void WindowedFrontEnd::render() {
  glm::ivec2 drawable;
  SDL_GL_GetDrawableSize(&window_, &drawable.x, &drawable.y);
  // A replay's screen is the recorded one, shown whole in the window whatever its size.
  const glm::ivec2 screen = replay_ ? world_.input().screenSize() : drawable;
  if (replay_) {
    const Letterbox box = Letterbox::fit(screen, drawable);
    drawing_.scene.setViewport(box);
    drawing_.widgets.setViewport(box);
    drawing_.widgets.setOverlay(replay_->overlay(screen, seekProgress_));
  }
  const bool scheduledShot = options_.screenshotFrame && world_.time().frameCount() == *options_.screenshotFrame;
  presentPending_ = false;
  if (shown()) {
    // Both collect every frame (the text cache keeps what is in use); drawing waits for a change.
    const bool sceneChanged = drawing_.scene.prepare(world_, screen);
    const bool widgetsChanged = drawing_.widgets.prepare(world_, screen);
    if (sceneChanged || widgetsChanged || redrawWanted_ || screenshotWanted_ || scheduledShot) {
      drawing_.scene.submit();
      drawing_.widgets.submit();
      presentPending_ = true;
      redrawWanted_ = false;
    }
  }
  // Read before presenting: the back buffer is what was drawn.
  if (screenshotWanted_) saveScreenshotToDataFolder();
  screenshotWanted_ = false;
  if (scheduledShot) {
    if (saveScreenshot(options_.screenshotFile)) {
      const double mean = pace_.frames ? pace_.totalSeconds / static_cast<double>(pace_.frames) : 0.0;
      fmt::print(
          "skyraid: frame {} saved to {}; frame loop: {} frames, {:.2f} ms on average, slowest {:.2f} ms, "
          "display period {:.2f} ms\n",
          *options_.screenshotFrame, options_.screenshotFile, pace_.frames, mean * 1000.0,
          pace_.slowestSeconds * 1000.0, framePeriod() * 1000.0);
      std::fflush(stdout);
    } else {
      screenshotFailed_ = true;
    }
    world_.quit();
  }
}

double WindowedFrontEnd::framePeriod() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(&window_);
  const int rate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : kFallbackRefreshRate;
  return 1.0 / rate;
}

void WindowedFrontEnd::handle(const SDL_Event& event) {
  if (replay_) {
    handleWhileWatching(event);
    return;
  }
  Input& input = world_.input();
  switch (event.type) {
    case SDL_QUIT: world_.quit(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) world_.quit();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        updateScreenSize();
        rememberWindowSize();
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
        redrawWanted_ = true;
      }
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.hover(std::nullopt);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseHeldInput();
        PauseRequest::pauseIfPlaying();  // as a phone call would
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handleMouse(event); break;
    case SDL_KEYDOWN: {
      const SDL_Keycode code = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (code == SDLK_F11 || (code == SDLK_RETURN && alt)) {
        if (!event.key.repeat) toggleFullscreen();
        break;  // the game never sees the window's own keys
      }
      if (code == SDLK_F12 && !event.key.repeat) screenshotWanted_ = true;
      if (code == SDLK_F3 && !event.key.repeat) drawing_.scene.setShowColliders(!drawing_.scene.showColliders());
      if (const auto key = keyOf(code)) input.keyDown(*key);
      break;
    }
    case SDL_KEYUP:
      if (const auto key = keyOf(event.key.keysym.sym)) input.keyUp(*key);
      break;
    case SDL_TEXTINPUT: input.typeText(event.text.text); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: gamepads_.handle(event); break;
    default: break;
  }
}

// A replay plays its own input: the window closes, redraws and goes fullscreen, Escape ends it,
// and the rest steers the playback: keys, and the overlay's buttons under a finger or the mouse.
void WindowedFrontEnd::handleWhileWatching(const SDL_Event& event) {
  using Command = ReplayOverlay::Command;
  switch (event.type) {
    case SDL_QUIT: world_.quit(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) world_.quit();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) replay_->hover(std::nullopt);
      redrawWanted_ = true;
      break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE: world_.quit(); break;
        case SDLK_F11:
          if (!event.key.repeat) toggleFullscreen();
          break;
        case SDLK_SPACE:
        case SDLK_p:
          if (!event.key.repeat) replay_->apply({Command::Kind::TogglePause});
          break;
        case SDLK_LEFT: replay_->apply({Command::Kind::Back}); break;
        case SDLK_RIGHT: replay_->apply({Command::Kind::Forward}); break;
        case SDLK_LEFTBRACKET:
        case SDLK_MINUS:
        case SDLK_KP_MINUS: replay_->slower(); break;
        case SDLK_RIGHTBRACKET:
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS: replay_->faster(); break;
        default: break;
      }
      break;
    case SDL_FINGERDOWN:  // the mouse too, as finger 0
      replay_->press(world_.input().screenSize(),
                     onReplayScreen({event.tfinger.x * static_cast<float>(screen_.x),
                                     (1.0f - event.tfinger.y) * static_cast<float>(screen_.y)}));
      break;
    case SDL_MOUSEMOTION: replay_->hover(onReplayScreen(pixelsAt(event.motion.x, event.motion.y))); break;
    default: break;
  }
}

// Plays the replay on to `seconds` undrawn and unheard; a seek that takes a while shows how far
// it has come.
void WindowedFrontEnd::seekReplay(double seconds) {
  if (replaySounding_) world_.audio().openDevice({});
  replaySounding_ = false;
  const Uint64 started = SDL_GetPerformanceCounter();
  const auto ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  watch_->seek(seconds, [&](double share) {
    if (static_cast<double>(SDL_GetPerformanceCounter() - started) / ticks < kQuietSeekSeconds) return;
    seekProgress_ = share;
    render();
    if (presentPending_) SDL_GL_SwapWindow(&window_);
    SDL_PumpEvents();  // the desktop sees the window answer
  });
  seekProgress_.reset();
  redrawWanted_ = true;
}

// A replay is heard while it plays; paused, its sound stops where it was.
void WindowedFrontEnd::followReplaySound() {
  const bool wanted = replay_->playing();
  if (wanted == replaySounding_) return;
  world_.audio().openDevice(wanted ? SdlAudioDevice::drivers() : std::vector<AudioDevice::Opener>{});
  replaySounding_ = wanted;
}

// Files the run just played and shows it in a window of its own (this program with --replay),
// this one hidden until it is closed; then the game goes on where it was, at the end panel.
void WindowedFrontEnd::watchReplay() {
  recorder_->finish();  // the run just played, unless it was filed when watched before
  const std::string file = recorder_->lastFiled();
  if (file.empty()) {
    Log::info("Watch replay: this run was not recorded");
    return;
  }
  std::vector<std::string> arguments{"skyraid", "--replay", file};
  if (!options_.dataDir.empty()) arguments.insert(arguments.end(), {"--data-dir", options_.dataDir});
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
    Log::error(fmt::format("Watch replay: cannot start the replay of {}", file));
    return;
  }
  releaseHeldInput();  // the finger that pressed the button is lifted in the other window
  SDL_HideWindow(&window_);
  world_.audio().openDevice({});  // the game's music waits, silent, where it was
  int status = 0;
  waitpid(child, &status, 0);
  world_.audio().openDevice(SdlAudioDevice::drivers());
  SDL_ShowWindow(&window_);
  redrawWanted_ = true;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::error(fmt::format("Watch replay: the replay of {} ended with status {}", file, status));
  }
}

void WindowedFrontEnd::toggleFullscreen() {
  Preferences::Values chosen = world_.preferences().values();
  chosen.fullscreen = !chosen.fullscreen;
  world_.preferences().set(chosen);  // the options screen shows it, and applyFullscreen() follows
  world_.preferences().store();
}

// Brings the window to the fullscreen the preferences ask for; if the window cannot follow,
// the preferences take back what the window is.
void WindowedFrontEnd::applyFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(&window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  const bool wanted = world_.preferences().values().fullscreen;
  if (fullscreen == wanted) return;
  if (SDL_SetWindowFullscreen(&window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::error(fmt::format("Cannot switch fullscreen: {}", SDL_GetError()));
    Preferences::Values actual = world_.preferences().values();
    actual.fullscreen = fullscreen;
    world_.preferences().set(actual);
  } else if (!wanted && (SDL_GetWindowFlags(&window_) & SDL_WINDOW_MAXIMIZED) == 0) {
    // Some drivers (the offscreen one) leave the window at the display's size, which is no size
    // the player chose and would be kept as theirs: the window takes back the one it had.
    SDL_SetWindowSize(&window_, windowSize_.x, windowSize_.y);
  }
  updateScreenSize();
}

// Text input (the system keyboard, an input method's candidate window next to the field) is on
// only while a text field has the focus; the game's keys work either way.
void WindowedFrontEnd::updateTextInput() {
  const InputField* field = world_.pointers().focusedField();
  if (!field) {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    return;
  }
  if (SDL_IsTextInputActive()) return;
  if (const ScreenRect* rect = field->getComponent<ScreenRect>()) {
    // The field in window points, y down, from the game's drawable pixels, y up.
    glm::ivec2 points;
    SDL_GetWindowSize(&window_, &points.x, &points.y);
    const glm::vec2 scale = glm::vec2(points) / glm::vec2(glm::max(screen_, glm::ivec2(1)));
    const glm::vec2 low = rect->screenMin() * scale;
    const glm::vec2 high = rect->screenMax() * scale;
    SDL_Rect area{static_cast<int>(low.x), static_cast<int>(static_cast<float>(points.y) - high.y),
                  static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y)};
    SDL_SetTextInputRect(&area);
  }
  SDL_StartTextInput();
}

// Only a size the player gave the window in windowed mode is the one to open with next time.
void WindowedFrontEnd::rememberWindowSize() {
  if ((SDL_GetWindowFlags(&window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0) return;
  glm::ivec2 size;
  SDL_GetWindowSize(&window_, &size.x, &size.y);
  if (size == windowSize_) return;
  windowSize_ = size;
  settings_.windowSize = size;
  settingsChanged_ = true;
}

void WindowedFrontEnd::saveSettings() {
  if (!settingsChanged_) return;
  try {
    settings_.save(world_.dataFolder().path());
  } catch (const std::exception& e) {
    Log::error(fmt::format("Settings not saved: {}", e.what()));
  }
}

void WindowedFrontEnd::handleFinger(const SDL_TouchFingerEvent& e) {
  const FingerIds::Source touch{e.touchId, e.fingerId};
  const std::optional<int> id = e.type == SDL_FINGERDOWN ? fingers_.begin(touch)
                                : e.type == SDL_FINGERUP ? fingers_.end(touch)
                                                         : fingers_.find(touch);
  if (!id) return;  // a finger that went down before the window had focus
  // SDL gives positions as fractions of the window from its top; the game counts pixels from the bottom.
  // In whole pixels, as a phone reports touches (and a replay keeps them in a byte or two).
  const float x = std::round(e.x * static_cast<float>(screen_.x));
  const float y = std::round((1.0f - e.y) * static_cast<float>(screen_.y));
  Input& input = world_.input();
  if (e.type == SDL_FINGERDOWN) {
    input.fingerDown(*id, x, y);
  } else if (e.type == SDL_FINGERMOTION) {
    input.fingerMove(*id, x, y);
  } else {
    input.fingerUp(*id, x, y);
  }
}

// A button down makes the mouse finger 0, through SDL's touch events; with none down it only
// hovers, and buttons light up under it.
void WindowedFrontEnd::handleMouse(const SDL_Event& e) {
  const bool moved = e.type == SDL_MOUSEMOTION;
  if ((moved ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return;  // a touch, seen as one
  Input& input = world_.input();
  // A move shows no finger, but someone is there: the attract demo ends as at a tap.
  if (moved && (e.motion.xrel != 0 || e.motion.yrel != 0)) input.noteOtherInput();
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    input.hover(std::nullopt);
    return;
  }
  const bool buttonsDown = moved ? e.motion.state != 0 : SDL_GetMouseState(nullptr, nullptr) != 0;
  if (buttonsDown) return;
  input.hover(moved ? pixelsAt(e.motion.x, e.motion.y) : pixelsAt(e.button.x, e.button.y));
}

// The window will not hear of what is let go while it is away: no finger or key stays down.
void WindowedFrontEnd::releaseHeldInput() {
  for (const int id : fingers_.releaseAll()) world_.input().fingerCancel(id);
  world_.input().releaseKeys();
}

// A point of the window (in points, y down) in the drawable's pixels, y up.
glm::vec2 WindowedFrontEnd::pixelsAt(int x, int y) const {
  glm::ivec2 points;
  SDL_GetWindowSize(&window_, &points.x, &points.y);
  const glm::vec2 scale = glm::vec2(screen_) / glm::vec2(glm::max(points, glm::ivec2(1)));
  return {static_cast<float>(x) * scale.x, static_cast<float>(screen_.y) - static_cast<float>(y) * scale.y};
}

// A point of the drawable on the recorded screen that a replay shows letterboxed in it.
glm::vec2 WindowedFrontEnd::onReplayScreen(glm::vec2 point) const {
  const glm::ivec2 recorded = world_.input().screenSize();
  return Letterbox::fit(recorded, screen_).toPicture(point, recorded);
}

// The game's screen is the drawable in pixels, which on a high-density display is larger than
// the window's size in points.
void WindowedFrontEnd::updateScreenSize() {
  SDL_GL_GetDrawableSize(&window_, &screen_.x, &screen_.y);
  // A replay's screen is the recorded one, whatever the window.
  if (!replay_) world_.input().setScreenSize(screen_.x, screen_.y);
}

bool WindowedFrontEnd::saveScreenshot(const std::string& path) {
  glm::ivec2 drawable;
  SDL_GL_GetDrawableSize(&window_, &drawable.x, &drawable.y);
  std::string error;
  if (PngWriter::write(path, drawable.x, drawable.y, GlRenderer::readPixels(drawable).data(), true, error)) {
    Log::info(fmt::format("Screenshot saved to {}", path));
    return true;
  }
  Log::error(fmt::format("Screenshot not saved: {}", error));
  return false;
}

void WindowedFrontEnd::saveScreenshotToDataFolder() {
  const auto stamp = fmt::format(
      "{:%Y%m%d-%H%M%S}", fmt::localtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
  try {
    saveScreenshot(
        fmt::format("{}/screenshot-{}-{}.png", world_.dataFolder().path(), stamp, world_.time().frameCount()));
  } catch (const std::exception& e) {
    Log::error(fmt::format("Screenshot not saved: {}", e.what()));
  }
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
