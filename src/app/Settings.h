#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/services/Preferences.h"

class World;

// The player's own choices for this machine, kept apart from the save record in the data
// folder's settings.json: the preferences of the options screen (music and effects volume,
// fullscreen, vibration, language) and the window size the player chose.
//
// A missing file gives the defaults. A file that cannot be read as settings gives the defaults
// too, with a log line, and is kept aside (settings.json.corrupt ...) as the save file is, so
// that writing the settings later cannot destroy whatever it held. One the system will not let
// the game read (no permission, no regular file) gives the defaults with a log line as well,
// and is left as it is: nothing is written over it for the rest of the session. Values out of
// range are clamped on reading and on writing; a file whose values are of the wrong type is
// unreadable; a setting the file lacks keeps its default (a window size, both its sides), and so
// does a language the game does not have. The language is written only once the player chose
// one: until then the front end shows the system's (headless: English, for the same run on any
// machine).
struct Settings {
  static constexpr const char* kFileName = "settings.json";
  static constexpr int kSmallestWindow = 240;
  static constexpr int kLargestWindow = 16384;

  Preferences::Values preferences;
  std::optional<glm::ivec2> windowSize;  // the player's; none: the first window fits the display
  std::optional<Language> language;      // the player's; none: preferences.language is the system's
  // The file was there but could not be read: save() leaves it alone.
  bool fileLeftAlone = false;

  static Settings load(const std::string& folder);
  // Replaces the file in one step (a failure leaves the old one), unless fileLeftAlone; throws
  // std::system_error.
  void save(const std::string& folder) const;
  // Gives the world these preferences; from then on each change the game makes to them is
  // taken in and handed to `alsoOnChange` (the window applies fullscreen), and each time the
  // game asks for them to be kept the file in `folder` is written. A failed write is a log
  // line: the game goes on with the change. The settings must outlive the world's frames.
  void keepWith(World& world, const std::string& folder, std::function<void()> alsoOnChange = {});
  // Volumes to 0..1, window sides to kSmallestWindow..kLargestWindow.
  void clamp();

  bool operator==(const Settings&) const = default;
};
