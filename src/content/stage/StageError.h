#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A stage file refused: every problem found, each "FILE:LINE: what is wrong"; what() has them
// one to a line.
class StageError : public std::runtime_error {
 public:
  explicit StageError(std::vector<std::string> problems);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};
