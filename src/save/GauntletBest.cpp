/*
 * Turns a best run into one line of JSON and back, leaving the disk work to DataFile. Reading goes
 * from file bytes through fromJson to member, which checks each number before a record exists.
 * Writing takes toJson's text the other way.
 */
#include "save/GauntletBest.h"

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "save/DataFile.h"

namespace {
std::int32_t member(const nlohmann::json& record, const char* name) {
  const auto found = record.find(name);
  if (found == record.end() || !found->is_number_integer()) {
    throw std::runtime_error(fmt::format("the gauntlet's best has no whole number \"{}\"", name));
  }
  // An unsigned value beyond the signed 64-bit range turns negative here, so the check below
  // refuses it too.
  const auto value = found->get<std::int64_t>();
  if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
    throw std::runtime_error(fmt::format("the gauntlet's best \"{}\" is out of range: {}", name, value));
  }
  return static_cast<std::int32_t>(value);
}
}  // namespace

std::string GauntletBest::pathIn(const std::string& dataFolder) {
  return (std::filesystem::path(dataFolder) / kFileName).string();
}

GauntletBest GauntletBest::read(const std::string& path) {
  std::error_code error;
  // Only a clean "not there" gives zeros; if the lookup itself fails, DataFile::read goes on to
  // report the reason.
  if (!std::filesystem::exists(path, error) && !error) return {};
  const std::vector<std::uint8_t> bytes = DataFile::read(path);
  return fromJson(std::string(bytes.begin(), bytes.end()));
}

void GauntletBest::write(const std::string& path) const {
  const std::string text = toJson() + "\n";
  DataFile::write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string GauntletBest::toJson() const { return nlohmann::ordered_json{{"rounds", rounds}, {"score", score}}.dump(); }

GauntletBest GauntletBest::fromJson(const std::string& text) {
  // With exceptions off, bad syntax gives a discarded value, reported below as std::runtime_error.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    throw std::runtime_error("the gauntlet's best is not a JSON object");
  }
  // Order must match the fields: rounds, then score.
  return {member(record, "rounds"), member(record, "score")};
}
