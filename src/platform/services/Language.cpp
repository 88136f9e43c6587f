/*
 * Converts languages to and from their settings codes, which must match exactly, and picks one
 * from a locale's prefix.
 */
#include "platform/services/Language.h"

std::string_view languageCode(Language language) { return language == Language::SimplifiedChinese ? "zh-Hans" : "en"; }

std::optional<Language> languageFromCode(std::string_view code) {
  if (code == "en") return Language::English;
  if (code == "zh-Hans") return Language::SimplifiedChinese;
  return std::nullopt;
}

Language languageOfLocale(std::string_view locale) {
  // The third character must end the language part: "zh_CN" matches, "zha" does not; "zh" alone
  // passes before locale[2] is read.
  const bool chinese = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') &&
                       (locale[1] == 'h' || locale[1] == 'H') &&
                       (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.');
  return chinese ? Language::SimplifiedChinese : Language::English;
}
