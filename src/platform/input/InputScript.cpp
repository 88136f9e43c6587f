/*
 * Reads the text of an input script into a list of actions ordered by frame, or throws at the
 * first fault with its file and line. The text is cut into lines, and a LineParser made for each
 * line resolves the time word first and then the action with its arguments. Rules that span
 * several lines, such as time order and which keys are held, are kept in the parse loop. Words are
 * views into the text, and what an action keeps is copied out of them.
 */
#include "platform/input/InputScript.h"

#include "platform/core/FrameCount.h"
#include "platform/services/QuotedText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

namespace {

// Holds \r so that lines ending in \r\n read the same; \n is missing because parse has already
// split on it.
constexpr const char* kWhitespace = " \t\r";

std::string_view trim(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(kWhitespace);
  if (begin == std::string_view::npos) return {};
  // The last search cannot fail, since a character other than whitespace was found above.
  return s.substr(begin, s.find_last_not_of(kWhitespace) - begin + 1);
}

// The first word of `rest`, which is left holding what follows it.
std::string_view nextWord(std::string_view& rest) {
  // A blank rest gives an empty word, which callers take as a missing argument.
  rest = trim(rest);
  const std::size_t end = std::min(rest.find_first_of(kWhitespace), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest = trim(rest.substr(end));
  return word;
}

// The whole word must be the number: "12x" stops before the end and is refused, as are an empty
// word and a value too large for T. from_chars accepts "inf" and "nan" for floating types, hence
// the isfinite test.
template <class T>
bool parseNumber(std::string_view word, T& value) {
  const char* end = word.data() + word.size();
  const auto [ptr, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
  return true;
}

// Reads one line; `where` is the "file:line" prefix of its messages.
class LineParser {
 public:
  LineParser(std::string where, double frameSeconds) : where_(std::move(where)), frameSeconds_(frameSeconds) {}

  // Being noreturn, it lets callers go on without a return or an else after a failed check.
  [[noreturn]] void fail(const std::string& what) const { throw InputScriptError(fmt::format("{}: {}", where_, what)); }

  // The frame of a time word, and in `seconds` its value when given in seconds.
  std::uint64_t frameOf(std::string_view word, bool& inSeconds, double& value) const {
    // The length test sends a lone "f" or "s" to the general message at the end.
    if (word.size() > 1 && word.front() == 'f') {
      std::uint64_t frame = 0;
      if (!parseNumber(word.substr(1), frame)) fail(badTime(word));
      if (frame == 0) fail(fmt::format("bad time {}: frames count from f1", QuotedText::of(word)));
      inSeconds = false;
      value = static_cast<double>(frame);
      return frame;
    }
    if (word.size() > 1 && word.back() == 's') {
      double seconds = 0.0;
      if (!parseNumber(word.substr(0, word.size() - 1), seconds) || seconds < 0.0) fail(badTime(word));
      const std::optional<std::uint64_t> before = FrameCount::spanning(seconds, frameSeconds_);
      if (!before) fail(fmt::format("bad time {}: too far ahead to count in frames", QuotedText::of(word)));
      inSeconds = true;
      value = seconds;
      // Frames count from 1, so the frames that must pass come before this one: with frames of 0.5
      // s, 2.5s spans 5 frames and falls on frame 6, which starts at 2.5 s.
      return *before + 1;
    }
    fail(badTime(word));
  }

  // Takes the line after its time word and consumes it word by word; anything left at the end is
  // an error. Action names must match exactly, in lower case. The line and frame are left for
  // parse to fill in.
  ScriptAction action(std::string_view rest) const {
    ScriptAction a;
    const std::string_view name = nextWord(rest);
    if (name == "down" || name == "move" || name == "up") {
      a.kind = name == "down" ? ScriptActionKind::Down : name == "move" ? ScriptActionKind::Move : ScriptActionKind::Up;
      const std::string_view id = nextWord(rest);
      const std::string_view x = nextWord(rest);
      const std::string_view y = nextWord(rest);
      // Words are taken from left to right, so an empty y covers a missing id or x as well.
      if (y.empty()) fail(fmt::format("\"{}\" needs a finger id and a position: {} ID X Y", name, name));
      if (!parseNumber(id, a.fingerId) || a.fingerId < 0) fail(fmt::format("bad finger id {}", QuotedText::of(id)));
      if (!parseNumber(x, a.x)) fail(fmt::format("bad x {}", QuotedText::of(x)));
      if (!parseNumber(y, a.y)) fail(fmt::format("bad y {}", QuotedText::of(y)));
    } else if (name == "key" || name == "keydown" || name == "keyup") {
      a.kind = name == "key"       ? ScriptActionKind::Key
               : name == "keydown" ? ScriptActionKind::KeyDown
                                   : ScriptActionKind::KeyUp;
      const std::string_view keyWord = nextWord(rest);
      if (keyWord.empty()) fail(fmt::format("\"{}\" needs a key name: {} NAME", name, name));
      const auto key = keyFromName(keyWord);
      if (!key) fail(fmt::format("unknown key {}", QuotedText::of(keyWord)));
      a.key = *key;
    } else if (name == "type" || name == "click") {
      a.kind = name == "type" ? ScriptActionKind::Type : ScriptActionKind::Click;
      // Takes all that is left, with inner spaces kept and outer ones already trimmed. Emptying
      // rest then lets the check for leftover words pass.
      a.text = std::string(rest);
      rest = {};
      if (a.text.empty())
        fail(name == "type" ? "\"type\" needs text: type TEXT" : "\"click\" needs an object path: click PATH");
    } else if (name == "screen") {
      a.kind = ScriptActionKind::Screen;
      const std::string_view width = nextWord(rest);
      const std::string_view height = nextWord(rest);
      if (height.empty()) fail("\"screen\" needs a size: screen W H");
      a.x = screenSide(width);
      a.y = screenSide(height);
    } else if (name == "quit") {
      a.kind = ScriptActionKind::Quit;
    } else if (name.empty()) {
      fail("a time needs an action after it");
    } else {
      fail(fmt::format("unknown action {}", QuotedText::of(name)));
    }
    // Catches extra words, as in "quit now", rather than ignoring them.
    if (!rest.empty()) fail(fmt::format("unexpected {} after \"{}\"", QuotedText::of(rest), name));
    return a;
  }

 private:
  // Parsed as an int, so "800.5" is refused. Sides within the limits fit a float exactly, and the
  // player gets the same whole number back.
  float screenSide(std::string_view word) const {
    int side = 0;
    if (!parseNumber(word, side) || side < InputScript::kSmallestScreen || side > InputScript::kLargestScreen) {
      fail(fmt::format("bad screen side {} (whole pixels from {} to {})", QuotedText::of(word),
                       InputScript::kSmallestScreen, InputScript::kLargestScreen));
    }
    return static_cast<float>(side);
  }

  static std::string badTime(std::string_view word) {
    return fmt::format("bad time {} (expected a frame like f120 or seconds like 2.5s)", QuotedText::of(word));
  }

  std::string where_;
  double frameSeconds_;
};

}  // namespace

InputScript InputScript::parse(std::string_view text, const std::string& fileName, double frameSeconds) {
  // Written as a negated test so that NaN is refused too.
  if (!(frameSeconds > 0.0)) throw InputScriptError(fmt::format("{}: the frame time must be positive", fileName));
  InputScript script;
  script.fileName_ = fileName;
  bool lastInSeconds = false;
  double lastValue = 0.0;
  std::string lastWord;
  std::array<bool, static_cast<std::size_t>(Key::Count)> held{};  // by keydown, not yet released
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trim(text.substr(0, end));
    // The clamp covers a last line without a newline, where end + 1 would pass the end of the
    // text.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted before blank lines and comments are skipped, so messages match the line numbers of
    // the file.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;

    const LineParser parser(fmt::format("{}:{}", fileName, lineNumber), frameSeconds);
    std::string_view rest = line;
    const std::string_view timeWord = nextWord(rest);
    bool inSeconds = false;
    double value = 0.0;
    const std::uint64_t frame = parser.frameOf(timeWord, inSeconds, value);
    // Frames alone would miss a small step back: with frames of 0.5 s, 2.5s and then 2.4s both
    // fall on frame 6, so values in the same unit are compared as well. Mixed units are compared
    // by frame only. Equal times are allowed and keep their order.
    const bool earlier = !script.actions_.empty() &&
                         (frame < script.actions_.back().frame || (inSeconds == lastInSeconds && value < lastValue));
    if (earlier) parser.fail(fmt::format("time goes backwards ({} after {})", timeWord, lastWord));
    ScriptAction action = parser.action(rest);
    if (action.kind == ScriptActionKind::KeyUp && !held[static_cast<std::size_t>(action.key)]) {
      parser.fail(fmt::format("\"keyup {}\" releases a key that no keydown holds", keyName(action.key)));
    }
    if (action.kind == ScriptActionKind::Key || action.kind == ScriptActionKind::KeyDown ||
        action.kind == ScriptActionKind::KeyUp) {
      // A plain key action ends with a release, so it also ends a hold: after "keydown A" and "key
      // A", a "keyup A" is refused.
      held[static_cast<std::size_t>(action.key)] = action.kind == ScriptActionKind::KeyDown;
    }
    action.line = lineNumber;
    action.frame = frame;
    script.actions_.push_back(std::move(action));
    lastInSeconds = inSeconds;
    lastValue = value;
    lastWord = std::string(timeWord);
  }
  return script;
}

// An empty file gives a script with no actions. The temporary string lives until parse returns,
// and the script keeps copies, so no view outlives it.
InputScript InputScript::load(const std::string& path, double frameSeconds) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw InputScriptError(fmt::format("cannot read input script \"{}\": {}", path, std::strerror(errno)));
  std::ostringstream content;
  content << file.rdbuf();
  return parse(content.str(), path, frameSeconds);
}
