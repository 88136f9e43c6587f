#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The game's one log. Lines go to stderr (unless silenced) and to an optional file as they
// happen, and into an in-memory capture that tests read back (the program turns it off: a
// long game would otherwise keep its lines).
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void debug(std::string_view text) { write(LogLevel::Debug, text); }
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  static void setEchoToStderr(bool echo);
  static void setMinimumEchoLevel(LogLevel level);
  // Also appends every line to this file; an empty path stops it. Returns false if it cannot open.
  static bool setFile(const std::string& path);

  static void setCapture(bool keep);  // on from the start; off drops what was kept
  static const std::vector<LogLine>& captured();
  static void clearCapture();
  static bool contains(std::string_view text);  // a captured line equal to text
  static std::size_t count(std::string_view text);
  static std::size_t linesWritten();  // every line since start, whatever the capture kept

  static const char* levelName(LogLevel level);
};
