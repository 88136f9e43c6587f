/*
 * Breaks UTF-8 text into lines that fit a width, as judged by the caller's measure function. lines
 * splits at newlines, breakParagraph packs in as many words as fit, and breakWord cuts a word too
 * wide for a line of its own. The unfinished line passes between the last two, so the words after
 * a cut one continue on its tail.
 */
#include "web/TextLayout.h"

namespace {

// Bytes of the UTF-8 character starting at `at` (a stray continuation byte counts alone).
std::size_t characterLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) ++end;
  return end - at;
}

}  // namespace

std::vector<std::string> TextLayout::lines(std::string_view utf8, float wrapWidth, const Measure& measure) {
  // Without a positive width the text comes back as one entry, its newlines still inside.
  if (wrapWidth <= 0.0f) return {std::string(utf8)};
  std::vector<std::string> out;
  for (std::size_t start = 0;;) {
    const std::size_t newline = utf8.find('\n', start);
    breakParagraph(utf8.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start),
                   wrapWidth, measure, out);
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return out;
}

void TextLayout::breakParagraph(std::string_view paragraph, float wrapWidth, const Measure& measure,
                                std::vector<std::string>& out) {
  std::string line;
  bool any = false;
  for (std::size_t at = 0; at <= paragraph.size();) {
    const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
    const std::string_view word = paragraph.substr(at, space - at);
    at = space + 1;
    if (word.empty()) continue;  // runs of spaces, and spaces at either end
    const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (measure(joined) <= wrapWidth) {
      line = joined;
    } else if (!line.empty() && measure(word) <= wrapWidth) {
      out.push_back(std::move(line));
      line = std::string(word);
    } else {
      if (!line.empty()) {
        out.push_back(std::move(line));
        line.clear();
      }
      breakWord(word, wrapWidth, measure, line, out);
    }
    any = true;
  }
  // A paragraph without words still adds one empty line, so blank lines and a trailing newline
  // keep their height.
  if (!line.empty() || !any) out.push_back(std::move(line));
}

void TextLayout::breakWord(std::string_view word, float wrapWidth, const Measure& measure, std::string& line,
                           std::vector<std::string>& out) {
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t length = characterLength(word, at);
    const std::string longer = line + std::string(word.substr(at, length));
    // A character wider than the whole line is still accepted when the line is empty, so the loop
    // always moves on. With 10-wide characters and a width of 30, "abcdefg" gives "abc" and "def",
    // and "g" stays in `line`.
    if (!line.empty() && measure(longer) > wrapWidth) {
      out.push_back(std::move(line));
      line = std::string(word.substr(at, length));  // at least one character a line
    } else {
      line = longer;
    }
    at += length;
  }
}
