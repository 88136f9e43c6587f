/*
 * Turns a run's filing second, count and mode into a file name and back. Parsing cuts the text at
 * fixed offsets, which the zero-padded fields of the formatting line up with. Ordering compares
 * the parsed values, not the text.
 */
#include "replay/ReplayName.h"

#include <algorithm>
#include <tuple>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace {

// The number `digits` spell, when there are some and all are decimal digits.
std::optional<int> numberIn(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Cannot overflow: the callers pass at most four digits.
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::optional<ReplayName> ReplayName::parse(std::string_view fileName) {
  // 20270103-120000-000-mode.replay: the mode begins after the third dash.
  constexpr std::size_t kModeAt = 20;
  constexpr std::string_view extension = kExtension;
  // The length is checked first, so the indexing and cuts below stay in range. It must exceed 20 +
  // 7, which also refuses an empty mode, as all_of below would accept one.
  if (fileName.size() <= kModeAt + extension.size() || !fileName.ends_with(extension) || fileName[8] != '-' ||
      fileName[15] != '-' || fileName[19] != '-') {
    return std::nullopt;
  }
  const std::string_view mode = fileName.substr(kModeAt, fileName.size() - kModeAt - extension.size());
  if (!std::all_of(mode.begin(), mode.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }))
    return std::nullopt;
  const auto year = numberIn(fileName.substr(0, 4)), month = numberIn(fileName.substr(4, 2)),
             day = numberIn(fileName.substr(6, 2)), hour = numberIn(fileName.substr(9, 2)),
             minute = numberIn(fileName.substr(11, 2)), second = numberIn(fileName.substr(13, 2)),
             count = numberIn(fileName.substr(16, 3));
  if (!year || !month || !day || !hour || !minute || !second || !count) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // Digits alone are not enough: 20270230 has a valid form but is no date.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const auto filed = std::chrono::sys_days{date} + std::chrono::hours{*hour} + std::chrono::minutes{*minute} +
                     std::chrono::seconds{*second};
  return ReplayName(filed, *count, std::string(mode));
}

std::string ReplayName::fileName() const {
  // UTC, as parse() reads it back; local time would shift the result.
  return fmt::format("{:%Y%m%d-%H%M%S}-{:03}-{}{}", fmt::gmtime(std::chrono::system_clock::to_time_t(filed_)), count_,
                     mode_, kExtension);
}

bool ReplayName::before(const ReplayName& other) const {
  // The mode takes no part: with second and count equal, neither is before the other.
  return std::tie(filed_, count_) < std::tie(other.filed_, other.count_);
}
