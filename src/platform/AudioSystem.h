#pragma once

// The mixer and the audio clock.
class AudioSystem {
 public:
  void advance(double /*realSeconds*/) {}
};
