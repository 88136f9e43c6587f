#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/FrontEndOptions.h"
#include "app/GamepadInput.h"
#include "app/ReplayScreen.h"
#include "app/Settings.h"
#include "app/StageReload.h"
#include "platform/input/FingerIds.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/Key.h"
#include "replay/EncodedReplay.h"
#include "replay/ReplayRecorder.h"

class ReplayWatch;
class World;
class GlRenderer;
class UiRenderer;

// The game in a resizable OpenGL window: SDL events feed the world's input (the mouse as
// finger 0, real touches, keys, typed text, the drawable size as the screen size), each frame
// runs on the real frame time, the 3D scene is drawn and the widgets over it. Frames follow the
// display: vsync where the driver has it, and a sleep to the display's rate where it does not,
// so that a menu does not spin a core; a frame that would look as the last one did is not drawn
// or presented again, so a still menu costs next to nothing. F11 or Alt+Enter toggles fullscreen, F12 saves a PNG
// screenshot into the data folder, F3 shows the colliders. Gamepads steer, fire the skills and
// pause; the device vibration rumbles the first one plugged in. Losing the focus pauses a level
// in play. The window opens as the player's settings say, fitted to the display and centred on
// it (see WindowFit), or at exactly the size --screen asks for; a size or fullscreen the player
// chooses is written back to the settings.
// Closing the window or the game's own quit ends the loop. Every run played is recorded (frame
// times in tenths of a millisecond, touches in whole pixels), and the end panel's "Watch replay"
// shows it in a window of its own, the game's own sound paused meanwhile; with --replay the
// window plays a recorded run back instead, at its recorded pace, with controls to pause, change
// the speed and seek, until closed or Escape.
class WindowedFrontEnd {
 public:
  // Returns the process exit code: 0 after a normal quit, 1 when there is no window to be had
  // or the game cannot start (the reason goes to stderr), 2 for options the game cannot follow.
  static int run(const FrontEndOptions& options);

 private:
  struct Drawing {
    GlRenderer& scene;
    UiRenderer& widgets;
  };
  // How regularly frames came, for the screenshot's report.
  struct Pace {
    std::uint64_t frames = 0;
    double totalSeconds = 0.0;
    double slowestSeconds = 0.0;
  };

  WindowedFrontEnd(World& world, SDL_Window& window, Drawing drawing, const FrontEndOptions& options,
                   const Settings& settings, glm::ivec2 windowSize)
      : world_(world),
        window_(window),
        drawing_(drawing),
        options_(options),
        settings_(settings),
        windowSize_(windowSize) {}

  static int watchReplayFile(EncodedReplay replay, SDL_Window& window, bool openGlEs, const FrontEndOptions& options,
                             const Settings& settings, glm::ivec2 windowSize, std::optional<InputScriptPlayer>& script);
  int loop(std::optional<InputScriptPlayer>& script);
  // Frames run without drawing (the flight to --from), with the script's actions as in the loop.
  StageReload::FrameRunner undrawnFrames(std::optional<InputScriptPlayer>& script);
  void render();
  bool shown() const;
  void handle(const SDL_Event& event);
  void handleWhileWatching(const SDL_Event& event);
  void seekReplay(double seconds);
  void followReplaySound();
  void watchReplay();
  void handleFinger(const SDL_TouchFingerEvent& finger);
  void handleMouse(const SDL_Event& event);
  void releaseHeldInput();
  void updateScreenSize();
  glm::vec2 pixelsAt(int x, int y) const;
  glm::vec2 onReplayScreen(glm::vec2 point) const;
  void toggleFullscreen();
  void applyFullscreen();
  void updateTextInput();
  void rememberWindowSize();
  void saveSettings();
  bool saveScreenshot(const std::string& path);
  void saveScreenshotToDataFolder();
  double framePeriod() const;
  static std::optional<Key> keyOf(SDL_Keycode code);

  FingerIds fingers_;  // SDL's (device, finger) pairs to the game's finger ids

  World& world_;
  SDL_Window& window_;
  Drawing drawing_;
  const FrontEndOptions& options_;
  glm::ivec2 screen_{1, 1};
  bool screenshotWanted_ = false;
  bool redrawWanted_ = true;     // the window's contents were lost or resized: draw even if unchanged
  bool presentPending_ = false;  // this frame was drawn and waits to be presented
  bool screenshotFailed_ = false;
  Pace pace_;
  GamepadInput gamepads_{world_};
  Settings settings_;
  glm::ivec2 windowSize_;  // windowed, as opened or as the player made it
  bool settingsChanged_ = false;
  std::optional<ReplayRecorder> recorder_;  // a game played live records its runs
  ReplayWatch* watch_ = nullptr;            // or a replay is watched
  std::optional<ReplayScreen> replay_;
  std::optional<double> seekProgress_;  // shown while a long seek plays
  bool replaySounding_ = false;         // its world has a device, not the silent one
  std::optional<StageReload> stageReload_;  // a stage played from its file follows its saves
};
