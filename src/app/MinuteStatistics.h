#pragma once

#include <ostream>
#include <vector>

// For long headless runs (the soak): at the end of each minute of the headless clock, one
// line with the most resident memory the process had in that minute (looked at every few
// frames) and the percentiles of how long that minute's frames took in real time.
//   stats: minute 3, peak resident 312.4 MB, frames 3600: p50 0.61 ms, p90 0.93 ms, p99 2.10 ms, max 5.32 ms
class MinuteStatistics {
 public:
  explicit MinuteStatistics(std::ostream& out) : out_(out) {}

  // After each frame: the headless clock at its end and the real seconds it took.
  void frameDone(double clockSeconds, double realSeconds);
  // The part of a minute left at the end of the run, if any frames ran in it.
  void finish();

  // Resident memory of this process now, in megabytes; 0 where the system does not say.
  static double residentMegabytes();

 private:
  void report();

  std::ostream& out_;
  std::vector<double> frames_;  // real seconds of this minute's frames
  double peak_ = 0.0;           // megabytes
  int minute_ = 1;
};
