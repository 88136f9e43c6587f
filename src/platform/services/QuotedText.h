#pragma once

#include <string>
#include <string_view>

// Text that came from a file (a shared replay, an input script), made safe to print: in double
// quotes, with every byte a terminal could act on written as an escape — control characters
// (ESC starts a terminal's commands), NUL, bytes that are not UTF-8, and the C1 controls some
// terminals obey — and quotes and backslashes escaped, so that the text shown is the text held.
class QuotedText {
 public:
  static std::string of(std::string_view text);
};
