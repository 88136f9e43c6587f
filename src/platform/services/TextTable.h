#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/services/Language.h"
#include "platform/services/TextId.h"

// The game's texts in each language. The language is the current world's, as the player chose
// it (see Preferences); texts kept in the log, the save or a report never come from here.
class TextTable {
 public:
  static std::string_view in(Language language, TextId id);
  // In the current world's language.
  static Language language();
  static std::string get(TextId id) { return std::string(in(language(), id)); }
  // What a text that shows `id` follows (see Text::follow).
  static std::function<std::string()> source(TextId id) {
    return [id] { return get(id); };
  }
  template <class... Args>
  static std::string format(TextId id, Args&&... args) {
    return formatIn(language(), id, std::forward<Args>(args)...);
  }
  template <class... Args>
  static std::string formatIn(Language language, TextId id, Args&&... args) {
    return fmt::format(fmt::runtime(in(language, id)), std::forward<Args>(args)...);
  }
  // What a text that shows `id` filled with `args` follows.
  template <class... Args>
  static std::function<std::string()> formatted(TextId id, Args... args) {
    return [id, args...] { return format(id, args...); };
  }
  // A text given in English by a data file (a stage's name): in the language shown where it is
  // one of the game's own texts, as it stands where it is not.
  static std::string translate(std::string_view english) { return translateIn(language(), english); }
  static std::string translateIn(Language language, std::string_view english);
  static std::function<std::string()> translated(std::string english) {
    return [english = std::move(english)] { return translate(english); };
  }
  // A language's name as its readers write it, whatever language is shown.
  static std::string_view nameOf(Language language);
};
