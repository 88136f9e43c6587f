/*
 * Checks that the text table is complete in both languages, that a widget's text follows a change
 * of language, and that a locale name picks the right one. The first test compares the table's
 * entries without a world; the second needs a World, since format() takes the language from the
 * current world's preferences. A change goes in through those preferences and reaches an existing
 * Text when it is refreshed.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/services/Language.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Text.h"

namespace {

std::size_t placesIn(std::string_view format) {
  std::size_t places = 0;
  // The search resumes two characters on, past the pair just found: in "{}/{}" it hits at 0 and at
  // 3, then ends, giving 2.
  for (std::size_t at = format.find("{}"); at != std::string_view::npos; at = format.find("{}", at + 2)) ++places;
  return places;
}

// Every text is there in both languages, and a format takes the same numbers in each: a
// translation that lost or gained a "{}" would throw when filled.
TEST(TextTable, EveryTextIsInEveryLanguageWithTheSamePlacesToFill) {
  for (int id = 0; id < kTextIdCount; ++id) {
    const std::string_view english = TextTable::in(Language::English, static_cast<TextId>(id));
    const std::string_view chinese = TextTable::in(Language::SimplifiedChinese, static_cast<TextId>(id));
    EXPECT_FALSE(english.empty()) << id;
    EXPECT_FALSE(chinese.empty()) << id;
    EXPECT_NE(english, chinese) << id << ": " << english;
    EXPECT_EQ(placesIn(english), placesIn(chinese)) << english << " / " << chinese;
  }
}

TEST(TextTable, FormatsFillInTheCurrentWorldsLanguageAndTextsFollowAChange) {
  World world;
  EXPECT_EQ(TextTable::format(TextId::StageOf, 2, 3), "Stage 2/3");
  EXPECT_EQ(TextTable::format(TextId::BuyFor, 1500), "Buy $1500");
  Text counted;
  counted.follow(TextTable::formatted(TextId::Killed, 12));
  Text own("$120");
  EXPECT_EQ(counted.text(), "Killed 12");

  Preferences::Values chosen = world.preferences().values();
  chosen.language = Language::SimplifiedChinese;
  world.preferences().set(chosen);
  EXPECT_EQ(TextTable::format(TextId::StageOf, 2, 3), "第 2/3 关");
  // No frame runs in this test, so the text is refreshed by hand; the number 12 was kept by
  // formatted() and is filled into the new language.
  counted.refresh();
  EXPECT_EQ(counted.text(), "击落 12");
  own.refresh();
  EXPECT_EQ(own.text(), "$120");  // a text of its own has no other language
  // Setting a plain text ends the following: the refresh after it does not bring the counted text
  // back.
  counted.setText("7");
  counted.refresh();
  EXPECT_EQ(counted.text(), "7");
}

TEST(Language, ChineseOfAnyRegionReadsTheChineseTextsAndEverythingElseTheEnglish) {
  // The whole language part has to be "zh", in either case: "zu_ZA" shares its first letter and
  // "zha" its first two, yet both read English.
  const struct {
    const char* locale;
    Language expected;
  } cases[] = {
      {"zh_CN.UTF-8", Language::SimplifiedChinese},
      {"zh-TW", Language::SimplifiedChinese},
      {"zh", Language::SimplifiedChinese},
      {"ZH-hans", Language::SimplifiedChinese},
      {"en_GB.UTF-8", Language::English},
      {"C", Language::English},
      {"POSIX", Language::English},
      {"", Language::English},
      {"zu_ZA", Language::English},
      {"zha", Language::English},
  };
  for (const auto& c : cases) EXPECT_EQ(languageOfLocale(c.locale), c.expected) << c.locale;
  for (Language language : {Language::English, Language::SimplifiedChinese})
    EXPECT_EQ(languageFromCode(languageCode(language)), language);
  EXPECT_EQ(languageFromCode("fr"), std::nullopt);
}

}  // namespace
