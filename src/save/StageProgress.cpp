/*
 * Holds a best score and a victory flag per mode and carries them to and from a JSON file. The
 * read and write methods deal with bytes and leave the format to fromJson and toJson. A finished
 * run is merged by settle in memory only, so it lasts only if write is called afterwards.
 */
#include "save/StageProgress.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "save/DataFile.h"

std::string StageProgress::pathIn(const std::string& dataFolder) {
  return (std::filesystem::path(dataFolder) / kFileName).string();
}

StageProgress StageProgress::read(const std::string& path) {
  std::error_code error;
  // Only a definite absence counts as no progress. If the check itself fails, the read goes ahead
  // and can report the trouble.
  if (!std::filesystem::exists(path, error) && !error) return {};
  const std::vector<std::uint8_t> bytes = DataFile::read(path);
  return fromJson(std::string(bytes.begin(), bytes.end()));
}

void StageProgress::write(const std::string& path) const {
  const std::string text = toJson() + "\n";
  DataFile::write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

StageProgress::Stage StageProgress::of(const std::string& mode) const {
  const auto found = stages.find(mode);
  return found == stages.end() ? Stage{} : found->second;
}

void StageProgress::settle(const std::string& mode, std::int32_t score, bool won) {
  // Indexing creates an empty record for a mode's first run; after that the best never drops and a
  // victory is never lost.
  Stage& stage = stages[mode];
  stage.best = std::max(stage.best, score);
  stage.won = stage.won || won;
}

std::string StageProgress::toJson() const {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  for (const auto& [mode, stage] : stages) record[mode] = {{"best", stage.best}, {"won", stage.won}};
  return record.dump();
}

StageProgress StageProgress::fromJson(const std::string& text) {
  // With exceptions turned off, a syntax error yields a discarded value, so it ends in the same
  // runtime_error as a non-object.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) throw std::runtime_error("the stage progress is not a JSON object");
  StageProgress progress;
  for (const auto& [mode, stage] : record.items()) {
    const auto best = stage.is_object() ? stage.find("best") : stage.end();
    const auto won = stage.is_object() ? stage.find("won") : stage.end();
    if (best == stage.end() || !best->is_number_integer() || won == stage.end() || !won->is_boolean()) {
      throw std::runtime_error(
          fmt::format("the progress of \"{}\" needs a whole \"best\" and a true or false \"won\"", mode));
    }
    // Taken as 64 bits so the range is tested before narrowing: 3000000000 is refused instead of
    // wrapping.
    const auto score = best->get<std::int64_t>();
    if (score < 0 || score > std::numeric_limits<std::int32_t>::max()) {
      throw std::runtime_error(fmt::format("the best of \"{}\" is out of range: {}", mode, score));
    }
    progress.stages[mode] = {static_cast<std::int32_t>(score), won->get<bool>()};
  }
  return progress;
}
