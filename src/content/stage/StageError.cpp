/*
 * Builds what() from the joined problems before moving the list, since the runtime_error base is
 * initialized ahead of problems_.
 */
#include "content/stage/StageError.h"

#include <utility>

namespace {
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}
}  // namespace

StageError::StageError(std::vector<std::string> problems)
    : std::runtime_error(joined(problems)), problems_(std::move(problems)) {}
