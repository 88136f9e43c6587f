/*
 * Feeds stored problem inputs to the binary and JSON save readers. Each input must either be
 * refused with the reader's own error type or give contents that survive being encoded and decoded
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "SaveTestSupport.h"
#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/SaveFormatError.h"
#include "save/SaveJson.h"
#include "save/SaveJsonError.h"

TEST(CrasherCorpus, EveryFuzzerFindIsRefusedCleanlyOrRead) {
  const auto dir = savetest::referenceDir() / "crashers";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Notes kept beside the inputs are not inputs themselves.
    if (entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const auto bytes = savetest::readBytes(entry.path());
    try {
      const SaveContents contents = SaveDecoder::decode(bytes);
      // Being accepted is not enough: the contents must also be writable and read back the same.
      // An exception other than SaveFormatError is not caught here and fails the test.
      savetest::expectSameContents(contents, SaveDecoder::decode(SaveEncoder::encode(contents)));
    } catch (const SaveFormatError&) {
      // refused with a reason and an offset: what a broken file should get
    }
  }
}

TEST(CrasherCorpus, EveryFuzzerFindInTheJsonFormIsRefusedWithItsPathOrRead) {
  const auto dir = savetest::referenceDir() / "json-crashers";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const auto bytes = savetest::readBytes(entry.path());
    try {
      // The view takes its length from the vector, since the bytes carry no terminator and may
      // contain zeros.
      const SaveContents contents =
          SaveJson::fromJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      savetest::expectSameContents(contents, SaveDecoder::decode(SaveEncoder::encode(contents)));
    } catch (const SaveJsonError&) {
      // refused with the JSON path of the fault
    }
  }
}
