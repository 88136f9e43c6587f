#include <gtest/gtest.h>

#include <string>

#include "platform/services/QuotedText.h"

namespace {

TEST(QuotedText, ShowsPrintableTextAsItIsAndEscapesWhatATerminalWouldAct) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"0.9.2", R"("0.9.2")"},
      {"Managers/UI/Pause Button", R"("Managers/UI/Pause Button")"},
      {"gift 禮物 🎁 é", "\"gift 禮物 🎁 é\""},
      {"0.9.2\0x"s, R"("0.9.2\x00x")"},                             // not the same version as "0.9.2"
      {"\x1b]0;owned\x07\x1b[2J", R"("\x1b]0;owned\x07\x1b[2J")"},  // a title set, the screen cleared
      {"a\nb\tc\x7f", R"("a\x0ab\x09c\x7f")"},
      {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
      {"\xc2\x9b"
       "2J",
       R"("\xc2\x9b2J")"},  // the C1 form of ESC [
      {"\x9b"
       "2J \xff \xc3",
       R"("\x9b2J \xff \xc3")"},  // bytes that are no UTF-8
      {"\xe0\x80\xaf \xed\xa0\x80 \xf4\x90\x80\x80", R"("\xe0\x80\xaf \xed\xa0\x80 \xf4\x90\x80\x80")"},
      {"", R"("")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(QuotedText::of(c.text), c.shown);
  }
}

}  // namespace
