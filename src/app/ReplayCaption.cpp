#include "app/ReplayCaption.h"

#include <cctype>
#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "replay/ReplayName.h"

namespace {

std::string resultOf(const Replay& replay) {
  switch (replay.outcome) {
    case GameState::LevelClear: return fmt::format("Final score {} · victory", replay.score);
    case GameState::LevelFail: return fmt::format("Final score {} · defeat", replay.score);
    default: return fmt::format("Score {} · left before the end", replay.score);
  }
}

}  // namespace

ReplayCaption::ReplayCaption(const Replay& replay, const std::string& sceneName, const std::string& fileName) {
  const std::string mode = modeName(sceneName);
  std::string filed;
  if (const std::optional<ReplayName> name = ReplayName::parse(fileName)) {
    // Named in UTC; shown in the watcher's own time.
    filed = fmt::format("{:%Y-%m-%d %H:%M}", fmt::localtime(std::chrono::system_clock::to_time_t(name->filed())));
  }
  title_ = filed.empty() ? fmt::format("skyraid - replay of {}", mode)
                         : fmt::format("skyraid - replay of {}, {}", mode, filed);
  run_ = filed.empty() ? mode : fmt::format("{} · {}", mode, filed);
  seed_ = fmt::format("Seed {}", replay.seed);
  result_ = resultOf(replay);
}

std::string ReplayCaption::modeName(const std::string& sceneName) {
  std::string words;
  for (const char c : sceneName) {
    const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
    if (upper && !words.empty()) words += ' ';
    words += words.empty() ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return words;
}
