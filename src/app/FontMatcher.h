#pragma once

#include <fontconfig/fontconfig.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Finds an installed font for a piece of text through fontconfig, by the characters the text
// holds (a charset query), not by language: the game's loading reminders are Chinese, and a
// language match may well return a font without those glyphs. Results are remembered per
// set of characters.
class FontMatcher {
 public:
  struct Face {
    std::string path;
    int index = 0;           // face within a collection file (.ttc)
    bool coversAll = false;  // false: the closest font, lacking some of the characters
  };

  FontMatcher();
  ~FontMatcher();
  FontMatcher(const FontMatcher&) = delete;
  FontMatcher& operator=(const FontMatcher&) = delete;

  // The best scalable font having every character of `text`, else the best one at all; nothing
  // when fontconfig knows no font.
  std::optional<Face> match(std::string_view utf8Text);

  // The code points of UTF-8 text; a malformed byte counts as U+FFFD.
  static std::u32string codePointsOf(std::string_view utf8);

 private:
  std::optional<Face> query(const std::u32string& characters) const;

  FcConfig* config_ = nullptr;
  std::map<std::u32string, std::optional<Face>> known_;
};
