#pragma once

// The end panel's "Watch replay": the player asks to watch the run just played, and the front
// end, between two frames, files that run and plays it back (in the window; headless there is
// no one to watch, and it says so).
class ReplayWatchRequest {
 public:
  static void ask() { asked_ = true; }
  // True once per request.
  static bool take() {
    const bool asked = asked_;
    asked_ = false;
    return asked;
  }

 private:
  static inline bool asked_ = false;
};
