/*
 * Checks where text is broken into lines, using a measure of 10 pixels a byte so that a width
 * translates directly into a byte count.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "web/TextLayout.h"

namespace {

// Every byte 10 pixels wide: widths are easy to count.
float tenPerByte(std::string_view text) { return static_cast<float>(text.size()) * 10.0f; }

using Lines = std::vector<std::string>;

TEST(TextLayout, BreaksAsTheDesktopTextDoes) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    Lines expected;
  };
  // A line may fill the width exactly: "Break through" is 13 bytes, 130 pixels. The rest of a
  // split word shares a line only if the next word fits: "g hi" would need 40 of 30 pixels.
  const Case cases[] = {
      {"no width: one line as it stands", "Kills\nScore", 0.0f, {"Kills\nScore"}},
      {"fits", "Break through", 200.0f, {"Break through"}},
      {"at the space that would overflow", "Break through the fleet", 130.0f, {"Break through", "the fleet"}},
      {"spaces at a break and at the ends dropped", "  one   two  ", 30.0f, {"one", "two"}},
      {"at every line break", "Kills\nScore", 1000.0f, {"Kills", "Score"}},
      {"an empty line kept", "a\n\nb", 1000.0f, {"a", "", "b"}},
      {"a word too wide breaks between characters", "abcdefg hi", 30.0f, {"abc", "def", "g", "hi"}},
      {"at least one character a line", "abc", 5.0f, {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLayout::lines(c.text, c.width, tenPerByte), c.expected) << c.name;
}

TEST(TextLayout, ChineseTextBreaksBetweenWholeCharacters) {
  // Three bytes a character: a width of 70 holds two of them (60), never a split character.
  const Lines lines = TextLayout::lines("要破壞世界", 70.0f, tenPerByte);
  // Seven bytes would fit in 70 pixels, but the seventh belongs to the third character, so each
  // line stops at six.
  EXPECT_EQ(lines, (Lines{"要破", "壞世", "界"}));
}

}  // namespace
