#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "app/GlRenderer.h"
#include "app/Settings.h"
#include "app/UiRenderer.h"
#include "platform/core/World.h"
#include "platform/input/FingerIds.h"
#include "platform/services/StateReport.h"

// The game in a browser page: one frame per animation frame on the measured frame time (the
// engine runs its 0.02 s physics steps inside), drawn with WebGL 2 into the page's canvas,
// whose pixels follow the window and the device pixel ratio. Touches (every finger, each
// keeping its id while held), the mouse as finger 0 and the keys reach the game's input in
// pixels with y up; the interface keeps inside the page's safe area (a phone's notch and home
// indicator). The page hidden or left pauses a level in play, as a phone call would.
// Sound starts once the page has an audio context (the player's first tap). The data folder
// lives in IndexedDB and is flushed after every save. The options screen's fullscreen switch
// drives and follows the page's fullscreen; the game's vibrations reach the browser's.
class WebFrontEnd {
 public:
  // Makes the page's one front end and starts its frame loop; the game then runs until the page goes.
  static void start();
  // Null when the page could not start the game (no WebGL 2).
  static WebFrontEnd* current();

  // The same JSON as the headless report, for the page and its tests.
  std::string report();
  // See BrowserStorage::importSave.
  std::string importSave(std::span<const std::uint8_t> bytes);
  void typeText(const std::string& text);
  // The browser's back gesture took the page's entry for the panel on top: backs out of that
  // panel, as Escape does.
  void backGesture();
  // Where a shown widget is on the page, as JSON {"left", "top", "right", "bottom"} in CSS pixels
  // from the canvas's top left, or null: so that a test can tap it as a player would.
  std::string widgetBox(const std::string& path);
  // The page entered (true) or left fullscreen, or stayed out of it when asked in.
  void followFullscreen(bool fullscreen);

 private:
  explicit WebFrontEnd(const Settings& settings);

  void frame();
  void render(World& world);
  void followCanvasSize();
  void listen();
  void releaseHeldInput();
  void updateTextEntry();
  void offerBackGesture();
  void fingerEvent(int eventType, long identifier, glm::vec2 cssPosition);
  // CSS pixels from the canvas's top left to the game's pixels from its bottom left.
  glm::vec2 gamePixels(glm::vec2 cssPosition) const;

  static EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL onFocusLost(int eventType, const EmscriptenFocusEvent* event, void* self);
  static EM_BOOL onVisibility(int eventType, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL onFullscreenChange(int eventType, const EmscriptenFullscreenChangeEvent* event, void* self);

  World world_;
  StateReport report_;
  Settings settings_;
  GlRenderer scene_;
  UiRenderer widgets_;
  FingerIds fingers_;
  glm::ivec2 canvas_{1, 1};  // pixels
  glm::vec2 cssSize_{1.0f, 1.0f};
  double lastFrameMs_ = 0.0;
  double lastTouchMs_ = -1e9;
  bool mouseHeld_ = false;
  bool redrawWanted_ = true;
  bool firstFrameDrawn_ = false;
  bool textEntryShown_ = false;
};
