#pragma once

#include <cstdint>
#include <map>
#include <string>

// The campaign's progress past the challenge stage (whose best and victory the save record
// keeps): for each stage, by its mode name, its best score and whether it was ever won. Kept
// beside the save file in a small JSON file of its own ({"coaststage": {"best": 900, "won":
// true}}), so that the save format stays as it is.
struct StageProgress {
  static constexpr const char* kFileName = "stageprogress.json";

  struct Stage {
    std::int32_t best = 0;
    bool won = false;
    bool operator==(const Stage&) const = default;
  };
  std::map<std::string, Stage> stages;

  // The file's place in the data folder.
  static std::string pathIn(const std::string& dataFolder);
  // The progress in the file, or none when there is no file. A file that cannot be read throws
  // std::system_error; one whose content is not progress throws std::runtime_error.
  static StageProgress read(const std::string& path);
  // Atomically, as the save file: a failure leaves the previous file as it was.
  void write(const std::string& path) const;

  // The stage's record, empty for one never played.
  Stage of(const std::string& mode) const;
  // A run of the stage ended with `score`, won or not.
  void settle(const std::string& mode, std::int32_t score, bool won);

  std::string toJson() const;
  static StageProgress fromJson(const std::string& text);
};
