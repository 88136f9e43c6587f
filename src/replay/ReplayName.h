#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The name the game files a run under, YYYYMMDD-HHMMSS-NNN-mode.replay: the UTC second it was
// filed, a count of the runs filed before it within that second, and its mode (lower-case letters
// and digits). Only a name of exactly this form is one of the game's own.
class ReplayName {
 public:
  static constexpr const char* kExtension = ".replay";

  ReplayName(std::chrono::sys_seconds filed, int count, std::string mode)
      : filed_(filed), count_(count), mode_(std::move(mode)) {}

  // Nothing when `fileName` is not a name the game writes (a real date and time of day included).
  static std::optional<ReplayName> parse(std::string_view fileName);
  std::string fileName() const;

  std::chrono::sys_seconds filed() const { return filed_; }
  int count() const { return count_; }
  // Filed in an earlier second, or in the same second with a lower count.
  bool before(const ReplayName& other) const;

 private:
  std::chrono::sys_seconds filed_;
  int count_;
  std::string mode_;
};
