// Feeds arbitrary bytes to the save reader. A stream is either refused with SaveFormatError
// or read; what is read must survive encode -> decode -> encode and the JSON form unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <span>
#include <vector>

#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/SaveFormatError.h"
#include "save/SaveJson.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "save_reader_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SaveContents contents;
  try {
    contents = SaveDecoder::decode(std::span(data, size));
  } catch (const SaveFormatError&) {
    return 0;  // refused cleanly: InvalidCastError is one of these too
  }
  const std::vector<std::uint8_t> bytes = SaveEncoder::encode(contents);
  check(SaveEncoder::encode(SaveDecoder::decode(bytes)) == bytes, "re-encoding what was read changes it");
  const auto json = SaveJson::toJson(contents);
  check(SaveEncoder::encode(SaveJson::fromJson(json)) == bytes, "the JSON form does not give the same stream");
  check(SaveJson::fromJsonText(json.dump(2, ' ', true)).layout.capacity == contents.layout.capacity,
        "the JSON text does not parse back");
  return 0;
}
