#pragma once

#include <stdexcept>

// A replay file that cannot be played: another format or game version, or damaged. The text
// says which, for the player.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
