#pragma once

#include <cstdint>
#include <string>

// The gauntlet's best run, kept beside the save file in a small JSON file of its own
// ({"rounds": 4, "score": 1520}) so that the save format stays as it is. The best run is the
// one with the highest score, with the round it reached; an equal score keeps the stored one.
struct GauntletBest {
  static constexpr const char* kFileName = "gauntletbest.json";

  std::int32_t rounds = 0;
  std::int32_t score = 0;

  // The file's place in the data folder.
  static std::string pathIn(const std::string& dataFolder);
  // The best in the file, or none (zeros) when there is no file. A file that cannot be read
  // throws std::system_error; one whose content is not a best run throws std::runtime_error.
  static GauntletBest read(const std::string& path);
  // Atomically, as the save file: a failure leaves the previous file as it was.
  void write(const std::string& path) const;

  std::string toJson() const;
  // Both members whole numbers from 0 to the 32-bit maximum, or std::runtime_error.
  static GauntletBest fromJson(const std::string& text);
};
