#include "web/WebFrontEnd.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "app/LeftoverTempFiles.h"
#include "content/meshes/MeshLibrary.h"
#include "content/scenes/Game.h"
#include "flow/GameManager.h"
#include "flow/PauseRequest.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/services/Log.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "web/BrowserStorage.h"
#include "web/CanvasTextRasterizer.h"
#include "web/WebAudioDevice.h"

extern "C" {
// From skyraid_library.js.
int skyraidAudioContextReady();
void skyraidFirstFrame();
void skyraidBrowserLanguage(char* out, int size);
// Shows the page's text entry over the game's focused field (CSS pixels from the top left),
// so that a phone brings up its keyboard; hides it when `shown` is 0.
void skyraidTextEntry(int shown, double left, double top, double width, double height);
// Keeps an entry in the page's history while `wanted` is 1, for the back gesture to take.
void skyraidBackEntry(int wanted);
// The page's safe-area insets in CSS pixels: left, right, bottom, top.
void skyraidSafeInsets(double* leftRightBottomTop);
// Asks the page into fullscreen (1) or out of it (0); a refusal comes back as a fullscreen change.
void skyraidFullscreen(int wanted);
void skyraidVibrate(int milliseconds);
}

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kLongestFrameMs = 100.0;    // after a stall the game resumes, it does not leap
constexpr long kMouseIdentifier = LONG_MIN;  // no touch has it
constexpr double kTouchMouseEchoMs = 1000.0;
constexpr int kVibrationMs = 150;  // a phone's short vibration

WebFrontEnd* page = nullptr;

// Goes by the key's place on the keyboard (`code`), not the letter it types, so the layout does
// not matter. Relies on A to Z and Num0 to Num9 being consecutive in Key: "KeyC" gives Key::A + 2.
// Other keys give nothing and are left to the browser.
std::optional<Key> keyOf(const EmscriptenKeyboardEvent& e) {
  const std::string code = e.code;
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  }
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
  }
  if (code == "Escape") return Key::Escape;
  if (code == "Space") return Key::Space;
  if (code == "Enter" || code == "NumpadEnter") return Key::Return;
  if (code == "Backspace") return Key::Backspace;
  if (code == "Tab") return Key::Tab;
  if (code == "ArrowUp") return Key::Up;
  if (code == "ArrowDown") return Key::Down;
  if (code == "ArrowLeft") return Key::Left;
  if (code == "ArrowRight") return Key::Right;
  return std::nullopt;
}

}  // namespace

void WebFrontEnd::start() {
  Log::setCapture(false);
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    Log::error("This browser cannot draw the game: it has no WebGL 2");
    return;
  }
  Settings settings;
  try {
    LeftoverTempFiles::removeIn(BrowserStorage::kDataFolder);
    settings = Settings::load(BrowserStorage::kDataFolder);
  } catch (const std::exception& e) {
    Log::error(fmt::format("Settings not read, using the defaults: {}", e.what()));
  }
  try {
    page = new WebFrontEnd(settings);  // lives as long as the page
  } catch (const std::exception& e) {
    Log::error(fmt::format("The game cannot start: {}", e.what()));
    return;
  }
  emscripten_set_main_loop_arg([](void* self) { static_cast<WebFrontEnd*>(self)->frame(); }, page, 0, EM_FALSE);
}

WebFrontEnd* WebFrontEnd::current() { return page; }

WebFrontEnd::WebFrontEnd(const Settings& settings)
    : settings_(settings), scene_(MeshLibrary::shared(), true), widgets_(std::make_unique<CanvasTextRasterizer>()) {
  world_.dataFolder().setPath(BrowserStorage::kDataFolder);
  BrowserStorage::flushAfterEveryWrite();
  report_.addEngineSection();
  report_.addSection("page", [](World& world) -> nlohmann::json {
    return {{"fullscreen", world.preferences().values().fullscreen}};
  });
  Game::install(world_, report_);
  if (!settings_.language) {
    std::array<char, 64> tag{};
    skyraidBrowserLanguage(tag.data(), static_cast<int>(tag.size()));
    settings_.preferences.language = languageOfLocale(tag.data());
  }
  settings_.preferences.fullscreen = false;  // a page always opens out of fullscreen
  settings_.keepWith(world_, BrowserStorage::kDataFolder,
                     [this] { skyraidFullscreen(world_.preferences().values().fullscreen ? 1 : 0); });
  world_.vibration().setRumble([] { skyraidVibrate(kVibrationMs); });
  followCanvasSize();
  listen();
  world_.setRenderer([this](World& world) { render(world); });
  Game::start(world_, 0);
  lastFrameMs_ = emscripten_performance_now();
}

void WebFrontEnd::frame() {
  followCanvasSize();
  if (world_.audio().deviceName() == "null" && skyraidAudioContextReady()) {
    world_.audio().openDevice({WebAudioDevice::opener()});
  }
  const double now = emscripten_performance_now();
  const double frameMs = std::clamp(now - lastFrameMs_, 0.0, kLongestFrameMs);
  lastFrameMs_ = now;
  world_.runFrame(static_cast<float>(frameMs / 1000.0));
  updateTextEntry();
  offerBackGesture();
}

void WebFrontEnd::render(World& world) {
  // Both results are taken before the test: with the calls inside the || below, a changed scene
  // would skip the widgets' prepare() and submit them unprepared.
  const bool sceneChanged = scene_.prepare(world, canvas_);
  const bool widgetsChanged = widgets_.prepare(world, canvas_);
  // A frame not drawn leaves the canvas showing the last one: a still menu costs next to nothing.
  if (!(sceneChanged || widgetsChanged || redrawWanted_)) return;
  scene_.submit();
  widgets_.submit();
  redrawWanted_ = false;
  // exchange returns the old value, so the page is told once, after the first frame has been
  // submitted.
  if (!std::exchange(firstFrameDrawn_, true)) skyraidFirstFrame();
}

void WebFrontEnd::followCanvasSize() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const glm::ivec2 pixels{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
  cssSize_ = {static_cast<float>(std::max(cssWidth, 1.0)), static_cast<float>(std::max(cssHeight, 1.0))};
  double insets[4] = {};
  skyraidSafeInsets(insets);
  const auto toPixels = [ratio](double css) { return static_cast<int>(std::lround(css * ratio)); };
  world_.input().setSafeInsets({toPixels(insets[0]), toPixels(insets[1]), toPixels(insets[2]), toPixels(insets[3])});
  if (pixels == canvas_) return;
  canvas_ = pixels;
  emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
  world_.input().setScreenSize(pixels.x, pixels.y);
  redrawWanted_ = true;
}

void WebFrontEnd::listen() {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onMouse);
  // Held, the mouse drags on beyond the canvas's edges.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebFrontEnd::onKey);
  // Not in the capture phase: the text entry losing the focus is no reason to pause.
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &WebFrontEnd::onFocusLost);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebFrontEnd::onVisibility);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                           &WebFrontEnd::onFullscreenChange);
}

glm::vec2 WebFrontEnd::gamePixels(glm::vec2 cssPosition) const {
  const glm::vec2 scale = glm::vec2(canvas_) / cssSize_;
  return {cssPosition.x * scale.x, static_cast<float>(canvas_.y) - cssPosition.y * scale.y};
}

void WebFrontEnd::fingerEvent(int eventType, long identifier, glm::vec2 cssPosition) {
  const glm::vec2 at = gamePixels(cssPosition);
  Input& input = world_.input();
  switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
    case EMSCRIPTEN_EVENT_MOUSEDOWN: input.fingerDown(fingers_.begin({0, identifier}), at.x, at.y); break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (const auto id = fingers_.find({0, identifier})) input.fingerMove(*id, at.x, at.y);
      break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
      if (const auto id = fingers_.end({0, identifier})) input.fingerCancel(*id);
      break;
    default:
      if (const auto id = fingers_.end({0, identifier})) input.fingerUp(*id, at.x, at.y);
      break;
  }
}

EM_BOOL WebFrontEnd::onTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
  auto& frontEnd = *static_cast<WebFrontEnd*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // One event can change several fingers; the list also holds those that merely rest on the
    // screen.
    if (!touch.isChanged) continue;
    frontEnd.fingerEvent(eventType, touch.identifier,
                         {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)});
  }
  // Renewed by the release as well, so the wait for a made-up mouse press counts from the end of a
  // long hold, not from its start.
  frontEnd.lastTouchMs_ = emscripten_get_now();
  return EM_FALSE;  // the page itself stops the browser's scrolling and zooming, where it still can
}

EM_BOOL WebFrontEnd::onMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
  auto& frontEnd = *static_cast<WebFrontEnd*>(self);
  if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  // A browser that could not be stopped from making up mouse events from a tap sends them just after it.
  if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN && emscripten_get_now() - frontEnd.lastTouchMs_ < kTouchMouseEchoMs) {
    return EM_FALSE;
  }
  if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) frontEnd.mouseHeld_ = true;
  const glm::vec2 at{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
  if (!frontEnd.mouseHeld_) {
    // With no button down the mouse only hovers, over the canvas; a tap's made-up moves are no mouse.
    const bool over =
        glm::all(glm::greaterThanEqual(at, glm::vec2(0.0f))) && glm::all(glm::lessThan(at, frontEnd.cssSize_));
    const bool echo = emscripten_get_now() - frontEnd.lastTouchMs_ < kTouchMouseEchoMs;
    if (!echo) frontEnd.world_.input().hover(over ? std::optional(frontEnd.gamePixels(at)) : std::nullopt);
    return EM_FALSE;
  }
  frontEnd.world_.input().hover(std::nullopt);
  if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) frontEnd.mouseHeld_ = false;
  frontEnd.fingerEvent(eventType, kMouseIdentifier, at);
  return EM_FALSE;  // the page's own handling of the mouse (focus) goes on
}

EM_BOOL WebFrontEnd::onKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
  auto& frontEnd = *static_cast<WebFrontEnd*>(self);
  const std::optional<Key> key = keyOf(*event);
  if (!key) return EM_FALSE;
  if (eventType == EMSCRIPTEN_EVENT_KEYDOWN) {
    frontEnd.world_.input().keyDown(*key);
  } else {
    frontEnd.world_.input().keyUp(*key);
  }
  // Letters and digits go on to the text entry; the others would scroll or move the focus.
  return *key == Key::Escape || *key == Key::Tab || *key == Key::Space || *key == Key::Up || *key == Key::Down ||
         *key == Key::Left || *key == Key::Right;
}

EM_BOOL WebFrontEnd::onFocusLost(int, const EmscriptenFocusEvent* event, void* self) {
  if (std::string_view(event->nodeName) != "#window") return EM_FALSE;
  auto& frontEnd = *static_cast<WebFrontEnd*>(self);
  frontEnd.releaseHeldInput();
  PauseRequest::pauseIfPlaying();
  return EM_FALSE;
}

EM_BOOL WebFrontEnd::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& frontEnd = *static_cast<WebFrontEnd*>(self);
  if (event->hidden) {
    frontEnd.releaseHeldInput();
    PauseRequest::pauseIfPlaying();
  } else {
    frontEnd.redrawWanted_ = true;
  }
  return EM_FALSE;
}

EM_BOOL WebFrontEnd::onFullscreenChange(int, const EmscriptenFullscreenChangeEvent* event, void* self) {
  static_cast<WebFrontEnd*>(self)->followFullscreen(event->isFullscreen != 0);
  return EM_FALSE;
}

// The player may leave fullscreen by the browser's own means (Escape, the back gesture), and
// the browser may refuse to enter it: the options screen shows what the page is.
void WebFrontEnd::followFullscreen(bool fullscreen) {
  Preferences::Values values = world_.preferences().values();
  if (values.fullscreen == fullscreen) return;
  values.fullscreen = fullscreen;
  world_.preferences().set(values);
}

// The page will not hear of what is let go while it is away: no finger or key stays down.
void WebFrontEnd::releaseHeldInput() {
  for (const int id : fingers_.releaseAll()) world_.input().fingerCancel(id);
  world_.input().releaseKeys();
  mouseHeld_ = false;
}

// The page's text entry sits over the focused field: a phone shows its keyboard for it, and
// what is typed there reaches the game through typeText().
void WebFrontEnd::updateTextEntry() {
  // The page is called only when its entry has to appear or go, not on every frame;
  // textEntryShown_ remembers which was last asked for.
  const InputField* field = world_.pointers().focusedField();
  const ScreenRect* rect = field ? field->getComponent<ScreenRect>() : nullptr;
  if (!rect) {
    if (std::exchange(textEntryShown_, false)) skyraidTextEntry(0, 0, 0, 0, 0);
    return;
  }
  if (textEntryShown_) return;
  textEntryShown_ = true;
  // The reverse of fingerEvent()'s conversion. With 600 CSS pixels of height and 2 canvas pixels
  // to each, a field from y = 800 to 880 lies at 400 to 440 from the bottom: its top is 600 - 440
  // = 160 and its height 40.
  const glm::vec2 scale = cssSize_ / glm::vec2(canvas_);
  const glm::vec2 low = rect->screenMin() * scale;
  const glm::vec2 high = rect->screenMax() * scale;
  skyraidTextEntry(1, low.x, cssSize_.y - high.y, high.x - low.x, high.y - low.y);
}

void WebFrontEnd::typeText(const std::string& text) { world_.input().typeText(text); }

// While a panel the player can back out of is up, the back gesture (a phone's back button or
// swipe, the browser's Back) closes it instead of leaving the page.
void WebFrontEnd::offerBackGesture() { skyraidBackEntry(world_.pointers().canCloseTopmostPanel() ? 1 : 0); }

void WebFrontEnd::backGesture() {
  world_.input().keyDown(Key::Escape);
  world_.input().keyUp(Key::Escape);
}

std::string WebFrontEnd::widgetBox(const std::string& path) {
  const SceneObject* object = world_.find(path);
  const ScreenRect* rect = object && object->activeInHierarchy() ? object->getComponent<ScreenRect>() : nullptr;
  if (!rect) return "null";
  const glm::vec2 scale = cssSize_ / glm::vec2(canvas_);
  const glm::vec2 low = rect->screenMin() * scale;
  const glm::vec2 high = rect->screenMax() * scale;
  return nlohmann::json{
      {"left", low.x}, {"top", cssSize_.y - high.y}, {"right", high.x}, {"bottom", cssSize_.y - low.y}}
      .dump();
}

std::string WebFrontEnd::report() { return report_.build(world_).dump(); }

std::string WebFrontEnd::importSave(std::span<const std::uint8_t> bytes) {
  // The save's path comes from the running GameManager, so without one the import is refused with
  // a reason, as the caller expects.
  GameManager* game = GameManager::_instance.get();
  if (!game) return "the game is not running";
  return BrowserStorage::importSave(bytes, game->SaveFilePath());
}
