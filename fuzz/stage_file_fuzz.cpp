// Feeds arbitrary text to the stage file reader. A stage file is either refused with a
// StageError whose every problem names the file (and, but for a file that cannot be read, its
// line), or read into a stage that reads the same again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/stage/StageError.h"
#include "content/stage/StageFile.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "stage_file_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Stage stage;
  try {
    stage = StageFile::parse(text, "fuzz.toml");
  } catch (const StageError& error) {
    check(!error.problems().empty(), "a refusal without a problem");
    for (const std::string& problem : error.problems()) {
      check(problem.starts_with("fuzz.toml:"), "a problem that names no file");
    }
    return 0;
  }
  check(StageFile::parse(text, "fuzz.toml") == stage, "the same text read twice differs");
  check(!stage.boss.bands.empty() && stage.boss.bands.back().downTo == 0.0f, "a boss without a last band");
  return 0;
}
