#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Breaks a text into lines as the desktop's text drawing does: at every line break, and,
// given a width, greedily at spaces wherever the next word would make a line wider (the
// spaces at a break are dropped); a word wider than the width on its own (Chinese text has
// no spaces) breaks between characters. Without a width the text is one line as it stands.
class TextLayout {
 public:
  // Width in pixels of a piece of text on one line.
  using Measure = std::function<float(std::string_view)>;

  static std::vector<std::string> lines(std::string_view utf8, float wrapWidth, const Measure& measure);

 private:
  static void breakParagraph(std::string_view paragraph, float wrapWidth, const Measure& measure,
                             std::vector<std::string>& out);
  static void breakWord(std::string_view word, float wrapWidth, const Measure& measure, std::string& line,
                        std::vector<std::string>& out);
};
