/*
 * Reads the player's settings from JSON, writes them back, and ties them to a world's preferences.
 * load() yields either what the file says or plain defaults, never a half-read mix. After
 * keepWith(), changes flow from the world into this object, and a request to store them writes
 * this object to disk.
 */
#include "app/Settings.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "save/DataFile.h"

namespace {

std::string pathIn(const std::string& folder) { return folder + "/" + Settings::kFileName; }

// A setting the file lacks keeps its value; one of the wrong type throws. Numbers are read as
// doubles and clamped before they are narrowed, so that no value in the file is out of range.
const nlohmann::json* field(const nlohmann::json& json, const char* name) {
  const auto it = json.find(name);
  return it == json.end() ? nullptr : &*it;
}

void readNumber(const nlohmann::json& json, const char* name, double low, double high, float& into) {
  if (const auto* value = field(json, name)) into = static_cast<float>(std::clamp(value->get<double>(), low, high));
}

// Rounds to the nearest whole number after clamping: 1280.6 becomes 1281, and a window side of 100
// becomes 240.
void readNumber(const nlohmann::json& json, const char* name, double low, double high, int& into) {
  if (const auto* value = field(json, name))
    into = static_cast<int>(std::lround(std::clamp(value->get<double>(), low, high)));
}

}  // namespace

Settings Settings::load(const std::string& folder) {
  const std::string path = pathIn(folder);
  Settings settings;
  if (!std::filesystem::exists(path)) return settings;
  // The order of the handlers matters: std::system_error is itself a std::exception, so the
  // general handler would otherwise take it and move the file aside.
  try {
    const std::vector<std::uint8_t> bytes = DataFile::read(path);
    const nlohmann::json json =
        nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    Preferences::Values& chosen = settings.preferences;
    readNumber(json, "musicVolume", 0.0, 1.0, chosen.musicVolume);
    readNumber(json, "effectsVolume", 0.0, 1.0, chosen.effectsVolume);
    if (const auto* value = field(json, "fullscreen")) chosen.fullscreen = value->get<bool>();
    if (const auto* value = field(json, "vibration")) chosen.vibration = value->get<bool>();
    // Zero marks a side the file lacks, since a side that was read is at least kSmallestWindow. A
    // file with only windowWidth therefore sets no window size.
    glm::ivec2 size{0, 0};
    readNumber(json, "windowWidth", kSmallestWindow, kLargestWindow, size.x);
    readNumber(json, "windowHeight", kSmallestWindow, kLargestWindow, size.y);
    if (size.x > 0 && size.y > 0) settings.windowSize = size;
    if (const auto* value = field(json, "language")) {
      settings.language = languageFromCode(value->get<std::string>());
      // An unknown code leaves both the player's choice and the preference as they were by
      // default.
      if (settings.language) chosen.language = *settings.language;
    }
  } catch (const std::system_error& e) {
    // The bytes may be fine: never write over a file only the system would not give us.
    Log::error(fmt::format(
        "Settings file {} could not be read ({}): using the defaults; it is left as it is and not written this session",
        path, e.what()));
    // A fresh object, because the one above may already hold some of the file's values.
    Settings defaults;
    defaults.fileLeftAlone = true;
    return defaults;
  } catch (const std::exception& e) {
    std::string kept;
    // Moving the file aside can fail as well; caught here, that only changes the log line, and
    // load() still returns defaults.
    try {
      kept = fmt::format(", kept as {}", DataFile::keepAside(path));
    } catch (const std::exception& aside) {
      kept = fmt::format(" (left in place: {})", aside.what());
    }
    Log::error(fmt::format("Settings file {} is unreadable ({}): using the defaults{}", path, e.what(), kept));
    return Settings{};
  }
  return settings;
}

void Settings::save(const std::string& folder) const {
  if (fileLeftAlone) return;
  // Clamps a copy, since saving must not alter the settings in use.
  Settings clamped = *this;
  clamped.clamp();
  const Preferences::Values& chosen = clamped.preferences;
  nlohmann::json json{{"musicVolume", chosen.musicVolume},
                      {"effectsVolume", chosen.effectsVolume},
                      {"fullscreen", chosen.fullscreen},
                      {"vibration", chosen.vibration}};
  // Left out while the player has chosen none, so that the next load still follows the system's
  // language.
  if (language) json["language"] = languageCode(*language);
  if (clamped.windowSize) {
    json["windowWidth"] = clamped.windowSize->x;
    json["windowHeight"] = clamped.windowSize->y;
  }
  const std::string text = json.dump(2) + "\n";
  DataFile::write(pathIn(folder), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Both callbacks hold this object by pointer but copy the folder and alsoOnChange, so those two
// need not outlive the call.
void Settings::keepWith(World& world, const std::string& folder, std::function<void()> alsoOnChange) {
  world.preferences().set(preferences);
  world.preferences().onChange([this, alsoOnChange = std::move(alsoOnChange)](const Preferences::Values& values) {
    // Must be compared before the next line overwrites the old values. A change of volume alone
    // leaves the language unchosen.
    if (values.language != preferences.language) language = values.language;  // the player chose it
    preferences = values;
    // Runs last, so it already finds the new values in preferences.
    if (alsoOnChange) alsoOnChange();
  });
  world.preferences().onStore([this, folder](const Preferences::Values&) {
    try {
      // Writes what onChange last took in; the values passed to this callback are not used.
      save(folder);
    } catch (const std::exception& e) {
      Log::error(fmt::format("Settings not saved: {}", e.what()));
    }
  });
}

// A missing window size stays missing; clamping never invents one.
void Settings::clamp() {
  preferences.musicVolume = std::clamp(preferences.musicVolume, 0.0f, 1.0f);
  preferences.effectsVolume = std::clamp(preferences.effectsVolume, 0.0f, 1.0f);
  if (windowSize) {
    *windowSize = glm::clamp(*windowSize, glm::ivec2(kSmallestWindow), glm::ivec2(kLargestWindow));
  }
}
