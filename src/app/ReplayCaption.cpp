/*
 * Composes every string of the caption once, in the constructor, so that the getters only hand out
 * references. The scene name becomes the translated mode, the replay gives seed, score and
 * outcome, and the file name gives a date if ReplayName can parse it. Without one, the title and
 * the run line simply leave the date out.
 */
#include "app/ReplayCaption.h"

#include <cctype>
#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/services/TextTable.h"
#include "replay/ReplayName.h"

namespace {

// An outcome other than clear or fail reads as a run that was left, still with its score.
std::string resultOf(const Replay& replay, Language language) {
  switch (replay.outcome) {
    case GameState::LevelClear: return TextTable::formatIn(language, TextId::ReplayVictory, replay.score);
    case GameState::LevelFail: return TextTable::formatIn(language, TextId::ReplayDefeat, replay.score);
    default: return TextTable::formatIn(language, TextId::ReplayLeft, replay.score);
  }
}

}  // namespace

ReplayCaption::ReplayCaption(const Replay& replay, const std::string& sceneName, const std::string& fileName,
                             Language language)
    : language_(language) {
  const std::string mode = TextTable::translateIn(language, modeName(sceneName));
  std::string filed;
  if (const std::optional<ReplayName> name = ReplayName::parse(fileName)) {
    // Named in UTC; shown in the watcher's own time.
    filed = fmt::format("{:%Y-%m-%d %H:%M}", fmt::localtime(std::chrono::system_clock::to_time_t(name->filed())));
  }
  title_ = filed.empty() ? TextTable::formatIn(language, TextId::ReplayTitle, mode)
                         : TextTable::formatIn(language, TextId::ReplayTitleFiled, mode, filed);
  run_ = filed.empty() ? mode : fmt::format("{} · {}", mode, filed);
  seed_ = TextTable::formatIn(language, TextId::ReplaySeed, replay.seed);
  result_ = resultOf(replay, language);
}

// Each capital after the first character starts a new lower-case word, so "HUDTest" would give "H
// u d test".
std::string ReplayCaption::modeName(const std::string& sceneName) {
  std::string words;
  for (const char c : sceneName) {
    // Without the cast a negative char, such as a UTF-8 byte, would be undefined behaviour here.
    const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
    if (upper && !words.empty()) words += ' ';
    words += words.empty() ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return words;
}
