// Feeds arbitrary text to the input-script parser. A script is either refused with an
// InputScriptError naming its file and line, or read into actions that run in order: frames
// counted from 1, never going backwards, each from a line of the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/InputScript.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "input_script_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr double kFrame = 1.0 / 60.0;
  InputScript script;
  try {
    script = InputScript::parse(text, "fuzz.txt", kFrame);
  } catch (const InputScriptError& error) {
    check(std::string_view(error.what()).starts_with("fuzz.txt:"), "a refusal that names no file");
    return 0;
  }
  std::uint64_t frame = 1;
  int line = 0;
  for (const ScriptAction& action : script.actions()) {
    check(action.frame >= frame, "actions out of frame order");
    check(action.line > line, "two actions from one line, or lines out of order");
    frame = action.frame;
    line = action.line;
  }
  check(script.lastFrame() == (script.actions().empty() ? 0 : frame), "the last frame is not the last action's");
  return 0;
}
