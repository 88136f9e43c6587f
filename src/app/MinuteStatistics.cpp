/*
 * Gathers the frame times of the current minute and, once the clock reaches that minute's end,
 * sorts them, writes one line of percentiles and starts again empty. finish writes the last
 * partial minute, so it has to follow the last frameDone.
 */
#include "app/MinuteStatistics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <fmt/format.h>

namespace {
constexpr double kMinute = 60.0;
constexpr std::size_t kFramesBetweenLooks = 10;  // at memory

// The value below which `share` of the sorted durations fall, in milliseconds.
double percentile(const std::vector<double>& sorted, double share) {
  // Nearest rank: with 5 durations and a share of 0.9, 0.9 * 4 = 3.6 rounds to index 4. An empty
  // vector would make size() - 1 wrap around.
  const auto last = static_cast<double>(sorted.size() - 1);
  return sorted[static_cast<std::size_t>(std::lround(share * last))] * 1000.0;
}
}  // namespace

double MinuteStatistics::residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field == "VmRSS:") {
      double kilobytes = 0.0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  }
  return 0.0;
}

void MinuteStatistics::frameDone(double clockSeconds, double realSeconds) {
  if (frames_.size() % kFramesBetweenLooks == 0) peak_ = std::max(peak_, residentMegabytes());
  frames_.push_back(realSeconds);
  // The 1e-9 lets a clock summed from fractions that lands just short of 60 still close minute 1.
  if (clockSeconds >= kMinute * minute_ - 1e-9) report();
}

void MinuteStatistics::finish() {
  if (!frames_.empty()) report();
}

void MinuteStatistics::report() {
  std::sort(frames_.begin(), frames_.end());
  out_ << fmt::format(
      "stats: minute {}, peak resident {:.1f} MB, frames {}: p50 {:.2f} ms, p90 {:.2f} ms, "
      "p99 {:.2f} ms, max {:.2f} ms\n",
      minute_, std::max(peak_, residentMegabytes()), frames_.size(), percentile(frames_, 0.5), percentile(frames_, 0.9),
      percentile(frames_, 0.99), frames_.back() * 1000.0);
  out_.flush();
  frames_.clear();
  peak_ = 0.0;
  ++minute_;
}
