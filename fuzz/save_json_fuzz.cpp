// Feeds arbitrary text to the reader of the save's JSON form, as `skyraid save write` does.
// Text is either refused with a SaveJsonError naming where, or read into contents that
// encode into a stream which reads back to the same stream and the same JSON.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/SaveJson.h"
#include "save/SaveJsonError.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "save_json_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SaveContents contents;
  try {
    contents = SaveJson::fromJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const SaveJsonError&) {
    return 0;  // refused with the JSON path of the fault
  }
  const std::vector<std::uint8_t> bytes = SaveEncoder::encode(contents);
  const SaveContents read = SaveDecoder::decode(bytes);
  check(SaveEncoder::encode(read) == bytes, "the written stream does not read back to itself");
  check(SaveJson::toJson(read) == SaveJson::toJson(contents), "the written stream reads back to other JSON");
  return 0;
}
