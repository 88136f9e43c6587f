#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"

// A refused input script; the message starts with "file:line: ".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ScriptActionKind { Down, Move, Up, Key, KeyDown, KeyUp, Type, Click, Screen, Quit };

// One line of an input script, with its time resolved to a frame number.
struct ScriptAction {
  int line = 0;
  std::uint64_t frame = 1;  // counted from 1, as Time::frameCount() reads during the frame
  ScriptActionKind kind = ScriptActionKind::Quit;
  int fingerId = 0;
  float x = 0.0f;  // a finger's position, or the screen's width and height
  float y = 0.0f;
  Key key = Key::A;
  std::string text;  // typed text, or the object path of a click
};

// Scripted input for headless runs, one action per line:
//   <time> down|move|up ID X Y   finger ID at pixel X, Y (y up from the bottom)
//   <time> key NAME              press and release a key (see keyFromName)
//   <time> keydown NAME          press a key and hold it (again while held: a key repeat)
//   <time> keyup NAME            release a key held by keydown
//   <time> type TEXT             type the rest of the line into the focused input field
//   <time> click PATH            click the widget at this object path
//   <time> screen W H            the screen becomes W × H pixels (kSmallestScreen to kLargestScreen)
//   <time> quit                  ask the game to quit
// A time is a frame number (f120) or seconds of the headless clock (2.5s), which reads
// (frame - 1) × frame time at the start of a frame; a time in seconds falls on the first
// frame starting at or after it. Times never go backwards. Blank lines and lines starting
// with '#' are ignored. The whole script is checked before anything runs.
class InputScript {
 public:
  static constexpr int kSmallestScreen = 240;  // the sides a screen may have, as --screen takes them
  static constexpr int kLargestScreen = 16384;

  // Throws InputScriptError naming the file and line of the first fault.
  static InputScript parse(std::string_view text, const std::string& fileName, double frameSeconds);
  // Throws InputScriptError also when the file cannot be read.
  static InputScript load(const std::string& path, double frameSeconds);

  const std::string& fileName() const { return fileName_; }
  const std::vector<ScriptAction>& actions() const { return actions_; }
  std::uint64_t lastFrame() const { return actions_.empty() ? 0 : actions_.back().frame; }

 private:
  std::string fileName_;
  std::vector<ScriptAction> actions_;
};
