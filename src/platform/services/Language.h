#pragma once

#include <optional>
#include <string_view>

// The languages the game's texts come in.
enum class Language { English, SimplifiedChinese };

// How a language is written in the settings file ("en", "zh-Hans"), and read back.
std::string_view languageCode(Language language);
std::optional<Language> languageFromCode(std::string_view code);
// The language for a system locale or a browser's language tag ("zh_CN.UTF-8", "zh-TW",
// "en-GB", "C"): Chinese of any region reads the Chinese texts, everything else the English.
Language languageOfLocale(std::string_view locale);
