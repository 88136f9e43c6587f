#pragma once

#include <string>

class World;

// The player's own choices for this machine, kept apart from the save record in the data
// folder's settings.json: music and effects volume, fullscreen and the window size.
//
// A missing file gives the defaults. A file that cannot be read as settings gives the defaults
// too, with a log line, and is kept aside (settings.json.corrupt ...) as the save file is, so
// that writing the settings later cannot destroy whatever it held. Values out of range are
// clamped on reading and on writing; a file whose values are of the wrong type is unreadable; a setting the file lacks keeps its default.
struct Settings {
  static constexpr const char* kFileName = "settings.json";
  static constexpr int kSmallestWindow = 240;
  static constexpr int kLargestWindow = 16384;

  float musicVolume = 1.0f;    // 0..1
  float effectsVolume = 1.0f;  // 0..1
  bool fullscreen = false;
  int windowWidth = 540;  // a portrait phone at half size
  int windowHeight = 960;

  static Settings load(const std::string& folder);
  // Replaces the file in one step (a failure leaves the old one); throws std::system_error.
  void save(const std::string& folder) const;
  // Sets the volume of every sound of the audio manager: its authored volume times musicVolume
  // for the looping ones (the music), times effectsVolume for the others; again after each
  // scene load, which may bring a new manager.
  void applyVolumes(World& world) const;
  // Volumes to 0..1, window sides to kSmallestWindow..kLargestWindow.
  void clamp();

  bool operator==(const Settings&) const = default;
};
