#pragma once

#include <optional>
#include <string>

#include "platform/services/Language.h"
#include "replay/Replay.h"

// How a replay names itself to whoever watches it: the window's title and the lines of its
// "Replay" label: the run's mode, seed, when it was filed (known from the game's own file
// names, which carry it) and how it ended.
class ReplayCaption {
 public:
  // `sceneName`: the name of the scene the run was entered at; `fileName`: the file's name,
  // without its folder.
  ReplayCaption(const Replay& replay, const std::string& sceneName, const std::string& fileName,
                Language language = Language::English);
  // The language of the caption and of the window's other words.
  Language language() const { return language_; }

  const std::string& title() const { return title_; }
  // "Challenge stage · 2027-01-03 21:15", the date where the file's name tells it
  const std::string& run() const { return run_; }
  // "Seed 7"
  const std::string& seed() const { return seed_; }
  // "Final score 1,240 · victory"
  const std::string& result() const { return result_; }

  // "ChallengeStage" as a player reads it: "Challenge stage".
  static std::string modeName(const std::string& sceneName);

 private:
  Language language_;
  std::string title_;
  std::string run_;
  std::string seed_;
  std::string result_;
};
